#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A menu as a screen declares it: its entries, each the number the player types and the words
// beside it, and how a console lays them out in text. The screen reads the player's choice from
// the same entries, so that a menu's numbers are written once.
struct MenuEntry {
    std::int32_t number = 0;
    std::string words;
};

// `perRow` entries on a row, the row indented by `indent` spaces and its entries parted by `gap`.
struct MenuLayout {
    int indent = 0;
    int perRow = 1;
    int gap = 0;
};

struct Menu {
    MenuLayout layout;
    std::vector<MenuEntry> entries;
};

