#include "console.h"

#include "byte_stream.h"
#include "game_data.h"
#include "names.h"
#include "pictures.h"
#include "tokens.h"

namespace {

struct TypedChunks {
    platform::Answer awaited = platform::Answer::Number;
    std::string operator()() const { return platform::readChunk(awaited); }
};

// Everything the player types, read on demand through the platform.
ByteStream<TypedChunks> typed;

bool lastReadRanOut = false;

bool reachNextAnswer(platform::Answer awaited) {
    typed.source.awaited = awaited;
    lastReadRanOut = !reachNextToken(typed);
    return !lastReadRanOut;
}

}  // namespace

void console_detail::writeLine(std::string& line) {
    line += '\n';
    platform::write(line);
}

void printHeader(std::string_view title, int ruleLength) {
    const std::string rule(static_cast<std::size_t>(ruleLength), '=');
    printLine(rule, " ", title, " ", rule);
}

void printPrompt(std::string_view prompt) { platform::writePrompt(prompt); }

namespace {

void writeNamedPicture(std::string_view art) { platform::writePicture(pictureName(art), art); }

}  // namespace

void printPicture(std::string_view art) {
    writeNamedPicture(art);
    platform::write("\n");
}

void showArt(std::string_view art) {
    printPicture(art);
    pauseFor(800);
}

void printBanner() {
    platform::write(BANNER_RULE);
    writeNamedPicture(TALVEN_LOGO);
    platform::write(GAME_TAGLINE);
    platform::write(BANNER_RULE);
}

std::optional<std::int32_t> readNumber() {
    if (!reachNextAnswer(platform::Answer::Number)) return std::nullopt;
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
    // Enough for a name at its bound in any encoding, in which no character takes more than four
    // bytes; what is typed past it is passed over.
    const std::string typedName = takeToken(typed, 4 * NAME_BYTES_SAVED);
    return keptName(platform::typedTextToUtf8(typedName));
}

bool inputEnded() { return lastReadRanOut; }

void restartTyping() {
    typed = {};
    lastReadRanOut = false;
}
