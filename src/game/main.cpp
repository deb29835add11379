#include "navigation.h"
#include "platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

namespace {

constexpr const char* HELP = R"(Usage: talven [--help | --version]

Talven (Qinglan Jixing) is a single-player, text-mode fantasy role-playing game in
Simplified Chinese. Create a hero, travel to one of three areas, watch the fights play
out, gather experience and gold, buy items in the shop, and save the hero.

The game takes no other options: started without any, it opens at its title screen. It
saves the hero to save.txt in the current folder and loads it from there.

  --help     show this help and exit
  --version  show the version and exit

More in the manual page: man 6 talven
)";

// In the GNU form: the name and version, the copyright, the licence, and no warranty.
constexpr const char* VERSION = R"(talven %s
Copyright (C) 2026 The Talven developers
License MIT: <https://opensource.org/license/mit>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";

// The two options every installed command answers; the game itself takes none. Neither
// touches the console: no clear, no read. Nothing when the game is to start.
std::optional<int> answerOptions(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string_view option = argv[1];
    const bool known = option == "--help" || option == "--version";
    if (known && argc == 2) {
        if (option == "--help") {
            std::fputs(HELP, stdout);
        } else {
            std::printf(VERSION, TALVEN_VERSION);
        }
        return EXIT_SUCCESS;
    }
    std::fprintf(stderr, "talven: unknown argument '%s'; see 'talven --help'\n",
                 known ? argv[2] : argv[1]);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = answerOptions(argc, argv)) return *status;
    platform::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    const Screen last = runGame();
    // A lost fight stays on the screen; a game nobody could see has failed, whatever it did.
    return platform::closeConsole(last == Screen::Battle) ? EXIT_SUCCESS : EXIT_FAILURE;
}
