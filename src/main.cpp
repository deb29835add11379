/*
 * Seeds chance, sets up the game data, then plays until an ending.
 */
#include "console/navigation.h"
#include "console/platform.h"
#include "core/game_data.h"

#include <ctime>

int main() {
    platform::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    initGameData();
    runGame();
    return 0;
}
