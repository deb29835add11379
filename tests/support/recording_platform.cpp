#include "support/recording_platform.h"

#include "console.h"
#include "platform.h"
#include "plain_text.h"

#include <algorithm>

Recording recording;

void startRecording(std::string input, std::deque<std::uint32_t> draws) {
    recording = Recording{};
    recording.input = std::move(input);
    recording.draws = std::move(draws);
    setPresentation(Presentation::AsTheConsoleDraws);
}

namespace {

// Without history the screen keeps only its last stretch: the shop never clears, and a long
// stay there would otherwise look like the game's own growth.
constexpr std::size_t SCREEN_KEPT_WITHOUT_HISTORY = std::size_t{16} * 1024;

void record(std::string_view text) {
    if (recording.keepHistory) recording.transcript += text;
    recording.screen += text;
    if (!recording.keepHistory && recording.screen.size() > 2 * SCREEN_KEPT_WITHOUT_HISTORY) {
        recording.screen.erase(0, recording.screen.size() - SCREEN_KEPT_WITHOUT_HISTORY);
    }
}

void recordMarker(const std::string& marker) { record("[" + marker + "]\n"); }

platform::PlainText plainText() { return {.forScreenReader = recording.plainTextOnly}; }

// A piece's text on its one line of the piece record: its line ends as "\n".
std::string oneLine(std::string_view text) {
    std::string shown;
    for (const char c : text) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

void recordPiece(std::string_view kind, std::string_view text = {}) {
    if (!recording.keepHistory) return;
    recording.pieces.append(kind);
    if (!text.empty()) recording.pieces.append(" ").append(oneLine(text));
    recording.pieces += '\n';
}

}  // namespace

namespace platform {

void writeLines(std::string_view utf8) {
    recordPiece("lines", utf8);
    record(utf8);
}

void writeRule(int length, std::string_view title) {
    if (title.empty()) {
        recordPiece("rule", std::to_string(length));
    } else {
        recordPiece("header", std::string(title) + " " + std::to_string(length));
    }
    record(ruleText(plainText(), length, title));
}

// Its entries, each "N. words", parted by " | ".
void writeMenu(const Menu& menu) {
    std::string entries;
    for (const MenuEntry& entry : menu.entries) {
        if (!entries.empty()) entries += " | ";
        entries += std::to_string(entry.number) + ". " + entry.words;
    }
    recordPiece("menu", entries);
    record(menuText(menu));
}

// With what it awaits: "(a number, 1 to 3)", "(a number)" or "(a name, 65536 bytes a word)".
void writePrompt(const Request& awaited) {
    std::string asked(awaited.text);
    if (awaited.asked == Asked::Name) {
        asked += " (a name, " + std::to_string(awaited.wordBytes) + " bytes a word)";
    } else if (awaited.ranged) {
        asked += " (a number, " + std::to_string(awaited.lowest) + " to " + std::to_string(awaited.highest) + ")";
    } else {
        asked += " (a number)";
    }
    recordPiece("prompt", asked);
    record(awaited.text);
}

void openConsole() {}

bool drawsAmbiguousCharactersWide() { return recording.ambiguousCharactersWide; }

void writePicture(const Picture& picture, PictureForm form, bool spaceBelow) {
    if (recording.keepHistory) recording.pictures.emplace_back(picture.name);
    recordPiece("picture", picture.name);
    record(pictureText(plainText(), picture, form, spaceBelow));
}

// One typed line at a time, as a console hands them over. The line shows in the transcript as
// the console shows it, when it is typed: just before the game reads it.
std::string readChunk(const Request& awaited) {
    if (recording.keepHistory) recording.awaited.emplace_back(awaited.asked == Asked::Name ? "name" : "number");
    const std::string_view rest = std::string_view(recording.input).substr(recording.inputTaken);
    const std::size_t lineEnd = rest.find('\n');
    const std::string_view line = rest.substr(0, lineEnd == std::string_view::npos ? lineEnd : lineEnd + 1);
    recording.inputTaken += line.size();
    if (!line.empty()) recordPiece("typed", line);
    if (recording.echoInput && !line.empty()) {
        record(line);
        if (!line.ends_with('\n')) record("\n");
    }
    return std::string(line);
}

bool readsChinese() { return false; }

bool hasManualPages() { return true; }

bool hasCommandLine() { return true; }

bool keepsEveryRecord() { return false; }

void writePlainTextOnly() { recording.plainTextOnly = true; }

void writeMessage(std::string_view utf8, bool /*asError*/) { record(utf8); }

void clearScreen() {
    // The frame's address, not a local's: under AddressSanitizer a local may live on a heap
    // of fake stack frames.
    const auto stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    recording.lowestStack = std::min(recording.lowestStack, stack);
    recording.highestStack = std::max(recording.highestStack, stack);
    recordPiece("clear");
    // Nothing is cleared for a screen reader: a new screen is an empty line.
    if (recording.plainTextOnly) {
        record(NEW_SCREEN_UNCLEARED);
        return;
    }
    ++recording.clears;
    recording.screen.clear();
    recordMarker("clear");
}

void pauseFor(int milliseconds) {
    if (recording.keepHistory) recording.pauses.push_back(milliseconds);
    recordPiece("pause", std::to_string(milliseconds));
    recordMarker("pause " + std::to_string(milliseconds));
}

bool pauseUnlessKeyStruck(int milliseconds) {
    pauseFor(milliseconds);
    return false;
}

void waitForKey(std::string_view request) {
    ++recording.keyWaits;
    recordPiece("key", request);
    record(request);
    recordMarker("key");
}

bool closeConsole(bool /*leaveLastScreen*/) { return true; }

void seedRandom(std::uint32_t) {}

std::uint32_t drawRandom() {
    ++recording.drawsTaken;
    if (recording.draws.empty()) {
        ++recording.unscriptedDraws;
        return 0;
    }
    const std::uint32_t draw = recording.draws.front();
    recording.draws.pop_front();
    return draw;
}

}  // namespace platform
