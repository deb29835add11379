// The random draw of every platform: the game's own generator, seeded once at start-up.
#include "platform.h"
#include "random_draws.h"

namespace {

RandomDraws draws = seededDraws(0);

}  // namespace

namespace platform {

void seedRandom(std::uint32_t seed) { draws = seededDraws(seed); }

std::uint32_t drawRandom() { return nextDraw(draws); }

}  // namespace platform
