#include "navigation.h"
#include "platform.h"

#include <cstdint>
#include <ctime>

int main() {
    platform::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    runGame();
    return 0;
}
