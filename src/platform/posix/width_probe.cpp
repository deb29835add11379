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

// The answer is ESC [ row ; column R, somewhere among what was typed: it is taken out of the
// typing, and its column returned. A number too large to read leaves the column at 0, which
// is no column the probe can have left the cursor at.
std::optional<int> takeCursorColumn(std::string& typed) {
    const char* const end = typed.data() + typed.size();
    for (std::size_t start = typed.find("\x1b["); start != std::string::npos;
         start = typed.find("\x1b[", start + 1)) {
        unsigned row = 0;
        unsigned column = 0;
        const auto [afterRow, rowError] = std::from_chars(typed.data() + start + 2, end, row);
        if (rowError == std::errc::invalid_argument || afterRow == end || *afterRow != ';') continue;
        const auto [afterColumn, columnError] = std::from_chars(afterRow + 1, end, column);
        if (columnError == std::errc::invalid_argument || afterColumn == end || *afterColumn != 'R') {
            continue;
        }
        typed.erase(start, static_cast<std::size_t>(afterColumn + 1 - (typed.data() + start)));
        return static_cast<int>(column);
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
    keepTypedAhead(typed);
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
    console.ambiguousCharactersWide = column == 3;  // the character took columns 1 and 2
    queueOutsideTheScreen("\r\x1b[K");
    applyTypingMode(modeBefore);
}

}  // namespace platform::posix
