#include "support/recording_platform.h"

#include "platform.h"

#include <algorithm>

Recording recording;

void startRecording(std::string input, std::deque<std::int32_t> draws) {
    recording = Recording{};
    recording.input = std::move(input);
    recording.draws = std::move(draws);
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

// A console shows a typed line when it is typed, which is just before the game first takes
// from it.
void echoLineStartingAt(std::size_t position) {
    const std::size_t lineEnd = recording.input.find('\n', position);
    const std::size_t end = lineEnd == std::string::npos ? recording.input.size() : lineEnd + 1;
    record(std::string_view(recording.input).substr(position, end - position));
    if (lineEnd == std::string::npos) record("\n");
}

}  // namespace

namespace platform {

void write(std::string_view utf8) { record(utf8); }

int peekByte() {
    if (recording.inputTaken >= recording.input.size()) return END_OF_INPUT;
    return static_cast<unsigned char>(recording.input[recording.inputTaken]);
}

int takeByte() {
    const int byte = peekByte();
    if (byte == END_OF_INPUT) return byte;
    const std::size_t position = recording.inputTaken++;
    const bool startsALine = position == 0 || recording.input[position - 1] == '\n';
    if (recording.echoInput && startsALine) echoLineStartingAt(position);
    return byte;
}

std::string typedTextToUtf8(std::string_view typed) { return std::string(typed); }

void clearScreen() {
    // The frame's address, not a local's: under AddressSanitizer a local may live on a heap
    // of fake stack frames.
    const auto stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    recording.lowestStack = std::min(recording.lowestStack, stack);
    recording.highestStack = std::max(recording.highestStack, stack);
    ++recording.clears;
    recording.screen.clear();
    recordMarker("clear");
}

void pauseFor(int milliseconds) {
    ++recording.pauseCount;
    if (recording.keepHistory) recording.pauses.push_back(milliseconds);
    recordMarker("pause " + std::to_string(milliseconds));
}

void waitForKey() {
    ++recording.keyWaits;
    recordMarker("key");
}

bool closeConsole() { return true; }

void seedRandom(std::uint32_t) {}

std::int32_t drawRandom() {
    ++recording.drawsTaken;
    if (recording.draws.empty()) {
        ++recording.unscriptedDraws;
        return 0;
    }
    const std::int32_t draw = recording.draws.front();
    recording.draws.pop_front();
    return draw;
}

}  // namespace platform
