#include "navigation.h"
#include "platform.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

int main() {
    platform::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    runGame();
    // A game nobody could see has failed, whatever it did.
    return platform::closeConsole() ? EXIT_SUCCESS : EXIT_FAILURE;
}
