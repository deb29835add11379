#pragma once

#include "menu.h"
#include "screens.h"

#include <cstdint>
#include <optional>
#include <span>

// A menu entry that leads to a screen: the number the player types, the words beside it and
// the screen it opens. A screen's menu and the choice read from it come from one such table.
struct Choice {
    std::int32_t number;
    const char* words;
    Screen next;
};

// The choices as a menu, laid out so.
Menu menuOf(std::span<const Choice> choices, MenuLayout layout);

// The screen of the choice numbered `typed`, or `otherwise` for no such choice or no number.
Screen screenChosen(std::span<const Choice> choices, std::optional<std::int32_t> typed, Screen otherwise);
