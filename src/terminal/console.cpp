/*
 * Puts the game's line output and token input on top of the platform's calls. Both readers first
 * go through reachNextToken, which skips white space and records whether the input ran out, and
 * then take bytes from the token they reached.
 */
#include "console.h"

#include "platform.h"
#include "tokens.h"

namespace {

bool lastReadRanOut = false;

bool endsToken(int byte) { return byte == platform::END_OF_INPUT || isWhiteSpace(byte); }

// Skips to the start of the next token; false when the input ends first.
bool reachNextToken() {
    while (isWhiteSpace(platform::peekByte())) platform::takeByte();
    lastReadRanOut = platform::peekByte() == platform::END_OF_INPUT;
    return !lastReadRanOut;
}

struct ConsoleInput {
    int peek() const { return platform::peekByte(); }
    int take() const { return platform::takeByte(); }
};
const ConsoleInput consoleInput;

void discardRestOfToken() {
    while (!endsToken(platform::peekByte())) platform::takeByte();
}

}  // namespace

void clearScreen() { platform::clearScreen(); }

void console_detail::writeLine(std::string& line) {
    line += '\n';
    platform::write(line);
}

void printHeader(std::string_view title, int ruleLength) {
    const std::string rule(static_cast<std::size_t>(ruleLength), '=');
    printLine(rule, " ", title, " ", rule);
}

void printPrompt(std::string_view prompt) { platform::write(prompt); }

void showArt(std::string_view art) {
    printLine(art);
    pauseFor(800);
}

void pauseFor(int milliseconds) { platform::pauseFor(milliseconds); }

void waitForKey() { platform::waitForKey(); }

std::int32_t drawRandom() { return platform::drawRandom(); }

std::optional<std::int32_t> readNumber() {
    if (!reachNextToken()) return std::nullopt;
    const ScannedNumber number = scanNumber(consoleInput);
    if (!number.inRange) {
        // Whatever the scan left of a bad token goes too, or the next read would start in the
        // middle of it.
        discardRestOfToken();
        return std::nullopt;
    }
    return number.value;
}

std::optional<std::size_t> chosenEntry(std::optional<std::int32_t> choice, std::size_t count) {
    // Choices count from 1 and entries from 0: with a count of 3, choice 3 gives 2, while 0 and 4
    // give nothing.
    if (!choice || *choice < 1 || static_cast<std::size_t>(*choice) > count) return std::nullopt;
    return static_cast<std::size_t>(*choice - 1);
}

// A name is one token: from "Li Ming" it takes "Li", and "Ming" waits for the next read.
std::optional<std::string> readName() {
    if (!reachNextToken()) return std::nullopt;
    std::string typed;
    while (!endsToken(platform::peekByte())) typed += static_cast<char>(platform::takeByte());
    return withoutControlCharacters(platform::typedTextToUtf8(typed));
}

// Tells of the latest read only: after a last answer with nothing behind it this is still false,
// and the next read makes it true.
bool inputEnded() { return lastReadRanOut; }
