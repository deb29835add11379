// Output is collected and written once before each wait. What has been written since the last
// clear is kept too, to draw the screen again when the game is resumed after a stop.
#include "posix_console.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {
namespace {

constexpr std::size_t SCREEN_KEPT_BYTES = std::size_t{256} * 1024;

void noteLastLine(std::string_view bytes) {
    const std::size_t lineEnd = bytes.rfind('\n');
    if (lineEnd == std::string_view::npos) {
        console.lastLineWritten += bytes;
    } else {
        console.lastLineWritten.assign(bytes.substr(lineEnd + 1));
    }
}

// Replaces what is still to be written by `before`, the whole kept screen and the line being
// typed at its prompt; when the screen was not kept, `before` goes in front of what is pending.
void redrawScreen(std::string before) {
    if (keptScreen() != nullptr) {
        before += console.screenSinceClear;
        before += drawAgain(console.lineBeingEdited, terminalWidth());
        console.pendingOutput.clear();
    }
    console.pendingOutput.insert(0, before);
}

}  // namespace

void writeBytes(std::string_view bytes) {
    if (!console.outputLost && !writeAllTo(STDOUT_FILENO, bytes)) console.outputLost = true;
    noteShown(bytes);
}

void noteShown(std::string_view shown) {
    if (!shown.empty()) console.lineOpen = shown.back() != '\n' ? 1 : 0;
}

// To the terminal the keys came from, wherever the game's output goes.
void writeEcho(std::string_view echo) {
    writeAllTo(STDIN_FILENO, echo);
    noteShown(echo);
}

void queueOutput(std::string_view bytes) {
    console.pendingOutput += bytes;
    noteLastLine(bytes);
    if (keptScreen() == nullptr) return;
    console.screenSinceClear += bytes;
    if (console.screenSinceClear.size() > SCREEN_KEPT_BYTES) {
        console.screenKept = false;
        console.screenSinceClear.clear();
    }
}

void startNewScreen() {
    console.screenSinceClear.clear();
    console.lastLineWritten.clear();
    console.screenKept = true;
}

// Plain text (a screen reader, a dumb terminal) has no screen to draw again: what it wrote stays
// in the player's review and scrollback, so nothing is ever written twice.
const std::string* keptScreen() {
    const bool kept = console.screenKept && console.outputIsTerminal && console.escapesAllowed;
    return kept ? &console.screenSinceClear : nullptr;
}

void flushOutput() {
    if (std::optional<std::string> before = holdTerminal()) redrawScreen(std::move(*before));
    if (console.pendingOutput.empty()) return;
    writeBytes(console.pendingOutput);
    console.pendingOutput.clear();
}

}  // namespace platform::posix
