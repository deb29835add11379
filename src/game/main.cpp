#include "navigation.h"
#include "platform.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

int main() {
    platform::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    runGame();
    // A game nobody could see has failed, whatever it did.
    return platform::outputFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
