// The random draw of every platform: the C library's, seeded once at start-up.
#include "platform.h"

#include <cstdlib>

namespace platform {

void seedRandom(std::uint32_t seed) { std::srand(seed); }

std::int32_t drawRandom() { return std::rand(); }

}  // namespace platform
