/*
 * Turns a table of choices into a menu, and a typed number back into the screen of the first entry
 * that carries it.
 */
#include "choices.h"

Menu menuOf(std::span<const Choice> choices, MenuLayout layout) {
    Menu menu{.layout = layout, .entries = {}};
    for (const Choice& choice : choices) menu.entries.push_back({choice.number, choice.words});
    return menu;
}

Screen screenChosen(std::span<const Choice> choices, std::optional<std::int32_t> typed, Screen otherwise) {
    if (!typed) return otherwise;
    for (const Choice& choice : choices) {
        if (choice.number == *typed) return choice.next;
    }
    return otherwise;
}
