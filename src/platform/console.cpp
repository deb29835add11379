#include "console.h"

#include "byte_stream.h"
#include "disk.h"
#include "game_data.h"
#include "names.h"
#include "tokens.h"

#include <algorithm>

namespace {

struct TypedChunks {
    platform::Answer awaited = platform::Answer::Number;
    std::string operator()() const { return platform::readChunk(awaited); }
};

// Everything the player types, read on demand through the platform.
ByteStream<TypedChunks> typed;

bool lastReadRanOut = false;

// --ascii. A screen reader's presentation is the port's alone: it renders the pieces so.
bool picturesAlwaysPlain = false;

bool reachNextAnswer(platform::Answer awaited) {
    typed.source.awaited = awaited;
    lastReadRanOut = !reachNextToken(typed);
    return !lastReadRanOut;
}

}  // namespace

void console_detail::writeLine(std::string& line) {
    line += '\n';
    platform::writeLines(line);
}

// The game hands over the same pieces whatever the presentation.
void setPresentation(Presentation chosen) {
    picturesAlwaysPlain = chosen == Presentation::Plain;
    if (chosen == Presentation::ForScreenReaders) platform::writePlainTextOnly();
}

void clearScreen() { platform::clearScreen(); }

void printHeader(std::string_view title, int ruleLength) { platform::writeRule(ruleLength, title); }

void printRule(int length) { platform::writeRule(length); }

void printMenu(const Menu& menu) { platform::writeMenu(menu); }

void printPrompt(std::string_view prompt, const platform::Awaited& awaited) {
    platform::writePrompt(prompt, awaited);
}

platform::Awaited aChoiceFrom(const Menu& menu) {
    platform::Awaited awaited;
    for (const MenuEntry& entry : menu.entries) {
        awaited.lowest = awaited.ranged ? std::min(awaited.lowest, entry.number) : entry.number;
        awaited.highest = awaited.ranged ? std::max(awaited.highest, entry.number) : entry.number;
        awaited.ranged = true;
    }
    return awaited;
}

platform::Awaited aName() { return {.answer = platform::Answer::Name, .wordBytes = NAME_BYTES_SAVED}; }

namespace {

// Which form of a picture a console draws is decided here, once for every port.
platform::PictureForm formDrawn() {
    const bool plain = picturesAlwaysPlain || platform::drawsAmbiguousCharactersWide();
    return plain ? platform::PictureForm::Plain : platform::PictureForm::Art;
}

}  // namespace

void printPicture(const Picture& picture) { platform::writePicture(picture, formDrawn(), true); }

void showArt(const Picture& picture) {
    printPicture(picture);
    pauseFor(800);
}

void printBanner() {
    printRule(BANNER_RULE_LENGTH);
    platform::writePicture(LOGO_PICTURE, formDrawn(), false);
    platform::writeLines(GAME_TAGLINE);
    printRule(BANNER_RULE_LENGTH);
}

void waitForKey() { platform::waitForKey("请按任意键继续. . ."); }

std::optional<std::int32_t> readNumber() {
    if (!reachNextAnswer(platform::Answer::Number)) return std::nullopt;
    foldFullWidthDigits(typed.chunk, typed.next);
    const ScannedNumber number = scanNumber(typed);
    if (!number.inRange) {
        takeToken(typed, 0);  // the rest of it is no answer either, and is not kept
        return std::nullopt;
    }
    return number.value;
}

std::optional<std::size_t> chosenEntry(std::optional<std::int32_t> choice, std::size_t count) {
    if (!choice || *choice < 1 || static_cast<std::size_t>(*choice) > count) return std::nullopt;
    return static_cast<std::size_t>(*choice - 1);
}

std::optional<std::string> readName() {
    if (!reachNextAnswer(platform::Answer::Name)) return std::nullopt;
    // Enough for a name at its bound: no character takes more than four bytes in UTF-8, nor fewer
    // than one in the save file. What is typed past it is passed over.
    std::string name = printableName(takeToken(typed, 4 * NAME_BYTES_SAVED));
    // Only a long name is measured, so the page need not have the codec's tables for the rest.
    if (fitsTheSaveUnmeasured(name)) return name;
    return nameFittingTheSave(name, disk::codecTables());
}

bool inputEnded() { return lastReadRanOut; }

// For the tests' recording console, which starts over with new input; it declares this itself,
// since no screen has any use for it.
void restartTyping() {
    typed = {};
    lastReadRanOut = false;
}
