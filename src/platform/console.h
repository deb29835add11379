#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "menu.h"
#include "pictures.h"
#include "platform.h"
#include "step.h"

// The console operations every screen talks through. Each printed line is written whole; what
// the player answers is asked of the game's host and awaited (step.h), so no screen waits itself.

// The random draw is the one source of chance in the game, used as the platform gives it.
using platform::drawRandom;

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

// Prints one of the game's pictures, as this console draws it, and the empty line under it.
void printPicture(const Picture& picture);

// The banner that the title and the game menu open with.
void printBanner();

// How each question reads its reply (console.cpp).
namespace console_detail {
using NumberRead = std::optional<std::int32_t> (*)(const Reply&);
using NothingRead = void (*)(const Reply&);
}  // namespace console_detail

// What a screen awaits that gives nothing back: a pause, a key.
using Waiting = Asking<console_detail::NothingRead>;

// Asks for one of the menu's entries beside `prompt`: the number typed, read as a signed 32-bit
// number (an optional sign and decimal digits, as far as the digits go), or nothing when the
// answer is no number, is out of range, or the input has ended.
Asking<console_detail::NumberRead> askChoice(std::string_view prompt, const Menu& menu);

// Asks for the hero's name beside `prompt`: one word, as the game keeps it (its control
// characters shown as "?", no longer than the save file holds), or nothing at the end of input.
Step<std::optional<std::string>> askName(std::string_view prompt);

// A moment for the player to read what was shown.
Waiting pauseFor(int milliseconds);

// Asks the player to press any key, and waits for one.
Waiting waitForKey();

// Prints a picture and lets it stand for a moment.
Waiting showArt(const Picture& picture);

// The codec's tables at hand, for what is converted to and from the save file: a native build
// has them, the page may still be fetching them.
Waiting codecTablesAtHand();

// The save file kept in place of the old one, whole or not at all: whether it was.
Asking<bool (*)(const Reply&)> keepSaveFile(std::string bytes);
// The save file's bytes, nothing when there is none.
Asking<std::optional<std::string> (*)(const Reply&)> readSaveFile();

// The zero-based index of the entry a choice names in a list numbered from 1 to `count`, or
// nothing when the choice is no entry.
std::optional<std::size_t> chosenEntry(std::optional<std::int32_t> choice, std::size_t count);

// True when the last answer found the input at its end; the game then stops.
bool inputEnded();

// From now on, every piece and every answer is also written to `transcribe`, as plain text in
// UTF-8 renders it: a run's transcript, the same whichever console plays it.
void transcribeTo(void (*transcribe)(std::string_view utf8));
