// Output is collected and written once before each wait. What has been written since the last
// clear is kept too, to draw the screen again when the game is resumed after a stop; a screen
// that never clears (the shop) stops being kept past a bound. Once output has failed (closed,
// full, a pipe nobody reads) no one can see the game: it then ends as at the end of input, and
// the program's status says so.
#include "posix_console.h"

#include <unistd.h>

namespace platform::posix {
namespace {

constexpr std::size_t SCREEN_KEPT_BYTES = std::size_t{256} * 1024;

std::string pending;
std::string screenSinceClear;
bool screenKept = true;
bool lost = false;

// Replaces what is still to be written by `before`, the whole kept screen and the line being
// typed at its prompt; when the screen was not kept, `before` goes in front of what is pending.
void redrawScreen(std::string before, const LineTypedAgain& lineTypedAgain) {
    if (keptScreen() != nullptr) {
        before += screenSinceClear;
        if (lineTypedAgain) before += lineTypedAgain(terminalWidth());
        pending.clear();
    }
    pending.insert(0, before);
}

}  // namespace

void writeBytes(std::string_view bytes) {
    if (!lost && !writeAllTo(STDOUT_FILENO, bytes)) lost = true;
    noteShown(bytes);
}

bool outputLost() { return lost; }

// To the terminal the keys came from, wherever the game's output goes.
void writeEcho(std::string_view echo) {
    writeAllTo(STDIN_FILENO, echo);
    noteShown(echo);
}

void queueOutput(std::string_view bytes) {
    pending += bytes;
    if (keptScreen() == nullptr) return;
    screenSinceClear += bytes;
    if (screenSinceClear.size() > SCREEN_KEPT_BYTES) {
        screenKept = false;
        screenSinceClear.clear();
    }
}

void startNewScreen() {
    screenSinceClear.clear();
    screenKept = true;
}

// Plain text (a screen reader, a dumb terminal) has no screen to draw again: what it wrote stays
// in the player's review and scrollback, so nothing is ever written twice.
const std::string* keptScreen() {
    const bool kept = screenKept && session().outputIsTerminal && session().escapesAllowed;
    return kept ? &screenSinceClear : nullptr;
}

void flushOutput(const LineTypedAgain& lineTypedAgain) {
    if (std::optional<std::string> before = holdTerminal()) redrawScreen(std::move(*before), lineTypedAgain);
    if (pending.empty()) return;
    writeBytes(pending);
    pending.clear();
}

}  // namespace platform::posix
