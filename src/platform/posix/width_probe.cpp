// A terminal set for Chinese (mlterm in GBK, xterm with CJK widths) may draw the line and block
// characters two columns wide, as it draws Chinese; the pictures then spread and lose their
// shape. So, as it first takes the terminal, the game writes such a character at the start of a
// row and asks where the cursor stands (the cursor position report), twice, as editors ask to
// learn how the terminal draws characters of ambiguous width. With it goes the question whether
// the terminal has the alternate screen the game has just asked for: one without it (Emacs' M-x
// term, say) already shows the last screen when the game ends.
#include "posix_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::posix {
namespace {

bool asked = false;
bool drawnWide = false;

constexpr std::string_view WHERE_IS_THE_CURSOR = "\x1b[6n";
// Whether the alternate screen is on (DECRQM for mode 1049), asked first: a terminal answers in
// order, so one that has not answered it by the time the cursor reports come never will.
constexpr std::string_view IS_THE_ALTERNATE_SCREEN_ON = "\x1b[?1049$p";
// A terminal that never answers delays the title no longer than this.
constexpr std::chrono::milliseconds ANSWER_AWAITED{400};

struct CursorReport {
    unsigned row = 0;
    unsigned column = 0;
};

// A report is ESC [ row ; column R. A number too large to read leaves it at 0, which no answer
// can be. Nothing when the bytes at `start` are no report; else the report and its length.
std::optional<std::pair<CursorReport, std::size_t>> reportAt(std::string_view typed, std::size_t start) {
    const char* const end = typed.data() + typed.size();
    CursorReport report;
    const auto [afterRow, rowError] = std::from_chars(typed.data() + start + 2, end, report.row);
    if (rowError == std::errc::invalid_argument || afterRow == end || *afterRow != ';') return std::nullopt;
    const auto [afterColumn, columnError] = std::from_chars(afterRow + 1, end, report.column);
    if (columnError == std::errc::invalid_argument || afterColumn == end || *afterColumn != 'R') {
        return std::nullopt;
    }
    return std::pair{report, static_cast<std::size_t>(afterColumn + 1 - (typed.data() + start))};
}

// Every report among what was typed, in order, taken out of the typing.
std::vector<CursorReport> takeCursorReports(std::string& typed) {
    std::vector<CursorReport> reports;
    for (std::size_t start = typed.find("\x1b["); start != std::string::npos; start = typed.find("\x1b[", start)) {
        const auto found = reportAt(typed, start);
        if (!found) {
            ++start;
            continue;
        }
        reports.push_back(found->first);
        typed.erase(start, found->second);
    }
    return reports;
}

// The two answers, one after each line character, on one row: columns 2 and 3 where it takes one
// column, 3 and 5 where it takes two. A key can send a report's very bytes (Alt+F3 is ESC [ 1 ;
// 3 R), but not a pair that fits.
std::optional<bool> widthAnswered(const std::vector<CursorReport>& reports) {
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        const CursorReport& first = reports[i];
        const CursorReport& second = reports[i + 1];
        if (first.row != second.row) continue;
        if (first.column == 2 && second.column == 3) return false;
        if (first.column == 3 && second.column == 5) return true;
    }
    return std::nullopt;
}

// ESC [ ? 1049 ; state $ y, taken out of the typing: 1 or 3 where the screen is on; 0 (no
// such mode), 2 or 4 where it is not, the terminal having none.
std::optional<bool> takeAlternateScreenAnswer(std::string& typed) {
    constexpr std::string_view ANSWER_START = "\x1b[?1049;";
    const std::size_t start = typed.find(ANSWER_START);
    const std::size_t state = start + ANSWER_START.size();
    if (start == std::string::npos || state + 3 > typed.size() || typed.compare(state + 1, 2, "$y") != 0) {
        return std::nullopt;  // none yet, or not all of it
    }
    const bool on = typed[state] == '1' || typed[state] == '3';
    typed.erase(start, ANSWER_START.size() + 3);
    return on;
}

struct TerminalAnswers {
    std::optional<bool> wide;
    std::optional<bool> alternateScreenOn;
};

// Reads what arrives until the answers do or the wait is over; keys typed meanwhile are kept.
TerminalAnswers awaitAnswers() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + ANSWER_AWAITED;
    std::string typed;
    std::vector<CursorReport> reports;
    TerminalAnswers answers;
    while (!answers.wide) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        // A resize or a continue (window managers resize a terminal as it opens) interrupts the
        // wait, which goes on to its deadline: the answer may still be on its way.
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char bytes[256];
        const ssize_t received = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) break;
        typed.append(bytes, static_cast<std::size_t>(received));
        if (!answers.alternateScreenOn) answers.alternateScreenOn = takeAlternateScreenAnswer(typed);
        for (const CursorReport& report : takeCursorReports(typed)) reports.push_back(report);
        answers.wide = widthAnswered(reports);
    }
    keepTypedAhead(typed);
    return answers;
}

// Emacs' M-x term keeps no alternate screen and does not say so when asked.
bool isEmacsTerm() {
    const char* insideEmacs = std::getenv("INSIDE_EMACS");
    return insideEmacs != nullptr && std::strstr(insideEmacs, ",term:") != nullptr;
}

}  // namespace

void askLineCharacterWidth() {
    // A screen reader's terminal gets no escape, the questions included.
    const Session& facts = session();
    if (asked || !facts.inputIsTerminal || !facts.outputIsTerminal || !facts.escapesAllowed) return;
    asked = true;
    flushOutput();  // takes the terminal, with what the game wrote before
    if (!terminalTaken() || outputLost() || !editsTheLine()) return;
    const TypingMode modeBefore = typingMode();
    applyTypingMode(TypingMode::Keys);
    // The characters are rubbed out in the same write: each answer tells where the cursor stood
    // when its question was read, so a terminal that never answers shows nothing meanwhile.
    const std::string lineCharacter = toTerminalEncoding("─");
    std::string question(IS_THE_ALTERNATE_SCREEN_ON);
    question += "\r";
    question.append(lineCharacter).append(WHERE_IS_THE_CURSOR);
    question.append(lineCharacter).append(WHERE_IS_THE_CURSOR);
    question += "\r\x1b[K";
    writeBytes(question);
    const TerminalAnswers answers = awaitAnswers();
    drawnWide = answers.wide.value_or(false);
    // Where nothing says, the screen is taken to be there, as it is in most terminals.
    noteAlternateScreenAbsent(answers.alternateScreenOn ? !*answers.alternateScreenOn : isEmacsTerm());
    applyTypingMode(modeBefore);
}

bool lineCharactersDrawnWide() { return drawnWide; }

}  // namespace platform::posix
