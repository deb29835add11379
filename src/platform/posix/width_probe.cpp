// A terminal set for Chinese (mlterm in GBK, xterm with CJK widths) may draw the line and block
// characters two columns wide, as it draws Chinese; the pictures then spread and lose their
// shape. So, as it first takes the terminal, the game writes one such character at the start of
// a row and asks where the cursor stands (the cursor position report), as editors ask to learn
// how the terminal draws characters of ambiguous width.
#include "posix_console.h"

#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <optional>

namespace platform::posix {
namespace {

constexpr std::string_view WHERE_IS_THE_CURSOR = "\x1b[6n";
// A terminal that never answers delays the title no longer than this.
constexpr std::chrono::milliseconds ANSWER_AWAITED{400};

std::optional<std::size_t> digitsEnd(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == from) return std::nullopt;
    return at;
}

// The answer is ESC [ row ; column R, somewhere among what was typed: it is taken out of the
// typing, and its column returned.
std::optional<int> takeCursorColumn(std::string& typed) {
    for (std::size_t start = typed.find("\x1b["); start != std::string::npos;
         start = typed.find("\x1b[", start + 1)) {
        const std::optional<std::size_t> rowEnd = digitsEnd(typed, start + 2);
        if (!rowEnd || *rowEnd >= typed.size() || typed[*rowEnd] != ';') continue;
        const std::optional<std::size_t> columnEnd = digitsEnd(typed, *rowEnd + 1);
        if (!columnEnd || *columnEnd >= typed.size() || typed[*columnEnd] != 'R') continue;
        // Any number too large for an int is no column the probe can have left the cursor at.
        int column = 0;
        std::from_chars(typed.data() + *rowEnd + 1, typed.data() + *columnEnd, column);
        typed.erase(start, *columnEnd + 1 - start);
        return column;
    }
    return std::nullopt;
}

// Reads what arrives until the answer does or the wait is over; keys typed meanwhile are kept.
std::optional<int> awaitCursorColumn() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + ANSWER_AWAITED;
    std::string typed;
    std::optional<int> column;
    while (!column) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
        char bytes[256];
        const ssize_t received = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (received <= 0) break;
        typed.append(bytes, static_cast<std::size_t>(received));
        column = takeCursorColumn(typed);
    }
    console.typedAhead += typed;
    return column;
}

}  // namespace

void askLineCharacterWidth() {
    if (console.lineCharactersAsked || !console.inputIsTerminal || !console.outputIsTerminal) return;
    console.lineCharactersAsked = true;
    flushOutput();  // takes the terminal, with what the game wrote before
    if (console.terminalTaken == 0 || console.outputLost || !editsTheLine()) return;
    const auto modeBefore = static_cast<TypingMode>(static_cast<int>(console.typingMode));
    applyTypingMode(TypingMode::Keys);
    std::string question = "\r";
    question += toTerminalEncoding("─");
    question += WHERE_IS_THE_CURSOR;
    writeBytes(question);
    const std::optional<int> column = awaitCursorColumn();
    console.lineCharactersWide = column == 3;  // the character took columns 1 and 2
    console.pendingOutput += "\r\x1b[K";       // not part of the screen kept for a redraw
    applyTypingMode(modeBefore);
}

}  // namespace platform::posix
