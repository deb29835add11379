// The player's typing, and the key wait's one key.
#include "posix_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <utility>

namespace platform::posix {
namespace {

// Keys read but not yet used: what was typed behind a line's end, or while the game waited for
// the terminal's answer.
std::string typedAhead;
std::string undecodedTyping;  // the first bytes of a character whose rest is still to come

}  // namespace

void keepTypedAhead(std::string_view keys) { typedAhead += keys; }

void putBackTyping(std::string_view keys) { typedAhead.insert(0, keys); }

ssize_t readInput(char* into, std::size_t size, const LineTypedAgain& lineTypedAgain) {
    if (!typedAhead.empty()) {
        const std::size_t taken = typedAhead.copy(into, size);
        typedAhead.erase(0, taken);
        return static_cast<ssize_t>(taken);
    }
    for (;;) {
        const ssize_t received = ::read(STDIN_FILENO, into, size);
        if (received >= 0) return received;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            awaitReady(STDIN_FILENO, POLLIN);
        } else if (errno == EINTR) {
            flushOutput(lineTypedAgain);
        } else {
            return received;
        }
    }
}

// The key press is read from the terminal itself, past the input buffer: like the command
// processor's "pause", the wait takes a key struck now, and what was typed ahead of it stays for
// the next prompt. One key press may arrive as several bytes (an arrow key's escape sequence, a
// multibyte character); all that arrives together, or within a moment after an escape, is that key.
void takeOneKeyPress() {
    typedAhead.clear();
    char key[64];
    const ssize_t received = readInput(key, sizeof key);
    if (received == 1 && key[0] == '\x1b') {
        pollfd pending{STDIN_FILENO, POLLIN, 0};
        if (poll(&pending, 1, 50) > 0) {
            [[maybe_unused]] const ssize_t rest = ::read(STDIN_FILENO, key, sizeof key);
        }
    }
}

bool keyStruckWithin(int milliseconds) {
    typedAhead.clear();
    pollfd pending{STDIN_FILENO, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = poll(&pending, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0) {
            takeOneKeyPress();
            return true;
        }
        if (ready == 0 || errno != EINTR) return false;
        flushOutput();
    }
}

std::string readTypedText() {
    for (;;) {
        char bytes[4096];
        const ssize_t received = readInput(bytes, sizeof bytes);
        // At the end, the start of a character that never came whole is what the names show.
        if (received <= 0) return fromTerminalEncoding(std::exchange(undecodedTyping, {}));
        undecodedTyping.append(bytes, static_cast<std::size_t>(received));
        std::string text = takeWholeCharacters(undecodedTyping);
        // A terminal that echoes has shown the line as it was typed, its line end too.
        if (session().inputIsTerminal && (terminalAsFound().c_lflag & ECHO) != 0) noteShown(text);
        if (!text.empty()) return text;
    }
}

}  // namespace platform::posix
