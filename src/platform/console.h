#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "menu.h"
#include "pictures.h"
#include "platform.h"

// The console operations every screen talks through. Each printed line is written whole; prompts
// stay on their line so the player types beside them.

// Used as the platform gives them. The random draw is the one source of chance in the game.
using platform::drawRandom;
using platform::pauseFor;

// How the screens are drawn, as the player asks on the command line.
enum class Presentation {
    AsTheConsoleDraws,  // each picture drawn, or plain where the console draws line characters wide
    Plain,              // --ascii: every picture in its plain form
    ForScreenReaders,   // --screen-reader: each picture as its name, no rules, no clears
};
// Chosen once, before the first screen.
void setPresentation(Presentation chosen);

// A new screen: the console cleared, or for a screen reader an empty line, so that its review
// and the scrollback keep the whole game.
void clearScreen();

namespace console_detail {
inline void appendPiece(std::string& line, std::string_view text) { line += text; }
inline void appendPiece(std::string& line, std::int32_t number) { line += std::to_string(number); }
void writeLine(std::string& line);
}  // namespace console_detail

// Prints texts and numbers one after the other, then a line end.
template <typename... Pieces>
void printLine(const Pieces&... pieces) {
    std::string line;
    (console_detail::appendPiece(line, pieces), ...);
    console_detail::writeLine(line);
}

// A screen header: a run of equals signs, the title between two spaces, the same run again.
void printHeader(std::string_view title, int ruleLength = 10);

// A rule of equals signs alone, between the parts of a screen.
void printRule(int length);

// A menu's entries, as the menu lays them out.
void printMenu(const Menu& menu);

void printPrompt(std::string_view prompt, const platform::Awaited& awaited);

// What a prompt waits for: one of the menu's entries, by its number; or the hero's name.
platform::Awaited aChoiceFrom(const Menu& menu);
platform::Awaited aName();

// Prints one of the game's pictures, as this console draws it, and the empty line under it.
void printPicture(const Picture& picture);

// Prints a picture as a line and lets it stand for a moment.
void showArt(const Picture& picture);

// Asks the player to press any key, and waits for one.
void waitForKey();

// The banner that the title and the game menu open with.
void printBanner();

// Reads the next token as a signed 32-bit number: an optional sign and decimal digits, as far as
// the digits go. A token that does not start with a number, or whose value is out of range, is
// discarded whole and gives no number. So does the end of the input.
std::optional<std::int32_t> readNumber();

// The zero-based index of the entry a choice names in a list numbered from 1 to `count`, or
// nothing when the choice is no entry.
std::optional<std::size_t> chosenEntry(std::optional<std::int32_t> choice, std::size_t count);

// Reads the next token as a name, as the game keeps it: its control characters shown as "?",
// and no longer than the save file holds.
std::optional<std::string> readName();

// True when the last read found the input at its end; the game then stops.
bool inputEnded();
