/*
 * Compares and searches screen texts for the tests and, on a failure, builds a message a person
 * can read. linesOf cuts a text into views, quotedLines numbers and escapes them through
 * readableText, and displayColumns measures the escaped text to place the mark. Comparison and
 * search work on the raw bytes; escaping serves only the message. The views point into the
 * caller's text, which must outlive them.
 */
#include "support/readable_text.h"

#include "utf8.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t CONTEXT_LINES = 3;
// More than that of a long text and the failure shows its end, where a screen's latest lines are.
constexpr std::size_t SHOWN_LINES = 40;

std::string hexByte(unsigned char byte) {
    // A backslash, an x, two digits and the closing null. The unsigned parameter keeps it to two
    // digits; a negative char would be widened and print as FFFFFF and more.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without a line end find gives npos, and the minimum falls back to the last byte. So
        // "a\nb" becomes "a\n" and "b", each line keeping its own end, and an empty text has no
        // lines.
        const std::size_t end = std::min(text.find('\n'), text.size() - 1);
        lines.push_back(text.substr(0, end + 1));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Chinese and the other wide characters, as a terminal that shows the failure draws them.
bool isWide(char32_t codePoint) {
    // 勇 (U+52C7) falls in the second range and takes two columns; █ (U+2588) is in none and takes
    // one. The last test has no upper bound, so it takes in emoji and the ideographs of the higher
    // planes.
    return (codePoint >= 0x1100 && codePoint <= 0x115F) || (codePoint >= 0x2E80 && codePoint <= 0xA4CF) ||
           (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
           (codePoint >= 0xFE30 && codePoint <= 0xFE4F) || (codePoint >= 0xFF00 && codePoint <= 0xFF60) ||
           (codePoint >= 0xFFE0 && codePoint <= 0xFFE6) || codePoint >= 0x1F300;
}

// Columns of `line` up to `bytes` as it is shown: where the mark goes.
std::size_t readableColumns(std::string_view line, std::size_t bytes) {
    // Measured after escaping, since a control byte such as 0x07 is shown as \x07 and takes four
    // columns.
    return displayColumns(readableText(line.substr(0, bytes)));
}

std::string quotedLines(const std::vector<std::string_view>& lines, std::size_t from, std::size_t to,
                        std::string_view side) {
    std::string shown;
    // `from` counts from zero and `to` is not included; the numbers shown count from one. Clamping
    // `to` lets callers ask for lines past the end and get fewer or none.
    for (std::size_t at = from; at < std::min(to, lines.size()); ++at) {
        std::string line = readableText(lines[at]);
        // The $ makes spaces at the end of a line visible.
        if (line.ends_with('\n')) line.back() = '$'; else line += "  (no line end)";
        shown += std::string(side) + " " + std::to_string(at + 1) + " | " + line + "\n";
    }
    return shown;
}

std::string lastLines(std::string_view text) {
    const std::vector<std::string_view> lines = linesOf(text);
    const std::size_t from = lines.size() > SHOWN_LINES ? lines.size() - SHOWN_LINES : 0;
    std::string shown = from > 0 ? "(its last " + std::to_string(SHOWN_LINES) + " lines)\n" : "";
    return shown + quotedLines(lines, from, lines.size(), " ");
}

}  // namespace

std::size_t displayColumns(std::string_view utf8) {
    std::size_t columns = 0;
    forEachCodePoint(utf8, [&columns](std::optional<char32_t> codePoint) {
        // A unit with no code point counts as one column.
        columns += codePoint && isWide(*codePoint) ? 2 : 1;
    });
    return columns;
}

std::string readableText(std::string_view bytes) {
    std::string shown;
    while (!bytes.empty()) {
        const std::size_t length = utf8UnitLength(bytes);
        const std::string_view character = bytes.substr(0, length);
        // As a plain signed char, a byte from 0x80 up would be negative and pass for a control
        // byte below 0x20.
        const auto lead = static_cast<unsigned char>(character[0]);
        if (lead == 0x1B) {
            shown += "␛";
        } else if (utf8CharacterLength(character) == 0 || (lead < 0x20 && lead != '\n') || lead == 0x7F) {
            // Escaped byte by byte, as a unit that is no character can be longer than one byte.
            for (const char byte : character) shown += hexByte(static_cast<unsigned char>(byte));
        } else {
            shown += character;
        }
        bytes.remove_prefix(length);
    }
    return shown;
}

// Said under a text that differs: where a text changed on purpose is changed in the tests.
constexpr std::string_view WHERE_THE_TEXTS_ARE =
    "(a text changed on purpose: the short texts every test shares are in tests/support/screen_texts.tsv,\n"
    " whole screens in tests/support/expected_screens.h or in the screen's own test)\n";

::testing::AssertionResult sameText(std::string_view actual, std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const std::vector<std::string_view> got = linesOf(actual);
    const std::vector<std::string_view> wanted = linesOf(expected);
    std::size_t line = 0;
    while (line < got.size() && line < wanted.size() && got[line] == wanted[line]) ++line;
    // When one text ends first, an empty line stands in for its missing one.
    const std::string_view gotLine = line < got.size() ? got[line] : "";
    const std::string_view wantedLine = line < wanted.size() ? wanted[line] : "";
    // The shorter line bounds the search, so neither is read past its end. For "ab\n" against
    // "abc\n" the result is 2, the place of the line end against the c.
    const std::size_t differs =
        std::mismatch(gotLine.begin(), gotLine.begin() + std::min(gotLine.size(), wantedLine.size()),
                      wantedLine.begin()).first - gotLine.begin();
    const std::size_t from = line > CONTEXT_LINES ? line - CONTEXT_LINES : 0;
    const std::string margin(std::string("want ").size() + std::to_string(line + 1).size() + 3, ' ');
    return ::testing::AssertionFailure()
           << "the text differs from line " << line + 1 << " on (got " << got.size() << " lines, want "
           << wanted.size() << "):\n"
           << quotedLines(got, from, line, "    ") << quotedLines(got, line, line + 1, "got ")
           << quotedLines(wanted, line, line + 1, "want") << margin
           << std::string(readableColumns(gotLine, differs), ' ') << "^\n"
           << quotedLines(got, line + 1, line + 1 + CONTEXT_LINES, "got ")
           << quotedLines(wanted, line + 1, line + 1 + CONTEXT_LINES, "want") << WHERE_THE_TEXTS_ARE;
}

::testing::AssertionResult containsText(std::string_view actual, std::string_view wanted) {
    if (actual.find(wanted) != std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << readableText(wanted) << "\" in the text:\n"
                                         << lastLines(actual) << WHERE_THE_TEXTS_ARE;
}

::testing::AssertionResult lacksText(std::string_view actual, std::string_view unwanted) {
    if (actual.find(unwanted) == std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << readableText(unwanted) << "\" is in the text:\n"
                                         << lastLines(actual);
}
