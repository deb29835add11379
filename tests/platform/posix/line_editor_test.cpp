#include "line_editor.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <clocale>
#include <string>

using platform::posix::endOfText;
using platform::posix::feedByte;
using platform::posix::LineEditor;
using platform::posix::LineEnd;
using platform::posix::drawAgain;
using platform::posix::startEditing;
using platform::posix::TerminalFacts;
using platform::posix::TypedEncoding;

namespace {

// The widths of a UTF-8 terminal are the locale's, as at the game's own terminal.
class LineEditorTest : public testing::Test {
protected:
    // The name is copied into before_ at once, because the string setlocale points to may be
    // overwritten by the next call to it.
    void SetUp() override {
        before_ = std::setlocale(LC_CTYPE, nullptr);
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // GoogleTest runs this even when SetUp has skipped the test, so before_ must be filled ahead
    // of the skip. The locale belongs to the whole process and would otherwise carry over into
    // later tests.
    void TearDown() override { std::setlocale(LC_CTYPE, before_.c_str()); }

private:
    std::string before_;
};

// The editor is kept beside its echo so that a test can go on feeding it, as the resize test does
// with its erases.
struct Typed {
    std::string echo;
    LineEditor editor;
};

// Bytes go in singly, so a character of several bytes is spread over several calls and the editor
// has to remember the unfinished part between them.
Typed type(const TerminalFacts& facts, std::string_view keys) {
    Typed typed{{}, startEditing(facts)};
    for (const char key : keys) typed.echo += feedByte(typed.editor, key);
    return typed;
}

// Step back, write a space over the cell, step back again: the cursor ends where the erased
// character began. A backspace alone would move the cursor and leave the character on the screen.
constexpr char ERASE_ONE[] = "\b \b";
constexpr char ERASE_TWO[] = "\b\b  \b\b";

TerminalFacts gbk() { return {.encoding = TypedEncoding::Gbk}; }
TerminalFacts gb18030() { return {.encoding = TypedEncoding::Gb18030}; }
// A prompt of 8 columns (角色名：) on a row of 10.
TerminalFacts nearTheEdge() { return {.width = 10, .startColumn = 8}; }

struct Row {
    const char* what;
    TerminalFacts facts;
    // Raw bytes in the encoding that the facts name. Literals are split before a letter from a to
    // f, since "\x7fc" would be read as one hex escape instead of an erase followed by c.
    std::string keys;
    std::string echo;
    // UTF-8 whatever the terminal's encoding: the GBK bytes d3 c2 are kept as 勇. Enter leaves a
    // newline at its end, while Ctrl-D on an empty line leaves nothing.
    std::string line;
    LineEnd end = LineEnd::Enter;
};

}  // namespace

TEST_F(LineEditorTest, EchoesWhatTheLineKeepsAndErasesWhatTheEchoDrew) {
    const std::string erasedAcrossTheWrap = "\x1b[1A\r\x1b[8C\x1b[K";
    const Row rows[] = {
        {"a Tab is shown as the space it counts as", {}, "a\tb\x7f\x7f" "c\r",
         std::string("a b") + ERASE_ONE + ERASE_ONE + "c\n", "ac\n"},
        {"a stray byte is shown as the ? the name keeps", {}, "ab\xff\x7f\x7f" "c\r",
         std::string("ab?") + ERASE_ONE + ERASE_ONE + "c\n", "ac\n"},
        {"a C1 control is shown as its ?", {}, "a\xc2\x9b\r", "a?\n", "a\xc2\x9b\n"},
        {"a cut-off character is shown once it is known to be one", {}, "a\xe4" "b\r", "a?b\n", "a?b\n"},
        {"Enter ends the line inside an unfinished character", {}, "a\xe4\xb8\r", "a??\n", "a??\n"},
        {"Enter ends the line inside an escape sequence", {}, "a\x1b[\r", "a\n", "a\n"},
        {"arrow keys move nothing", {}, "a\x1b[Db\x1bOA\r", "ab\n", "ab\n"},
        {"bracketed paste keeps the text between its marks", {}, "\x1b[200~勇者\x1b[201~\r", "勇者\n",
         "勇者\n"},
        {"other control characters are neither kept nor shown", {}, "a\x01\x02" "b\r", "ab\n", "ab\n"},
        {"a wide character is erased as one, two columns", {}, "勇者\x7f\r",
         std::string("勇者") + ERASE_TWO + "\n", "勇\n"},
        {"a line character is one column as the locale counts it", {}, "─\x7f\r",
         std::string("─") + ERASE_ONE + "\n", "\n"},
        {"and two where the terminal draws it so", {.ambiguousCharactersWide = true}, "─\x7f\r",
         std::string("─") + ERASE_TWO + "\n", "\n"},
        {"a combining mark goes with its character", {}, "e\xcc\x81\x7fx\r",
         std::string("e\xcc\x81") + ERASE_ONE + "x\n", "x\n"},
        {"Ctrl-U erases the whole line", {}, "ab勇\x15" "c\r",
         std::string("ab勇") + ERASE_TWO + ERASE_ONE + ERASE_ONE + "c\n", "c\n"},
        {"Ctrl-W erases the last word and the spaces after it", {}, "ab cd  \x17" "e\r",
         std::string("ab cd  ") + ERASE_ONE + ERASE_ONE + ERASE_ONE + ERASE_ONE + "e\n", "ab e\n"},
        {"erasing past the start rubs out nothing more", {}, "a\x7f\x7f\x7f" "b\r",
         std::string("a") + ERASE_ONE + "b\n", "b\n"},
        {"the terminal's own erase key", {.erase = '\x08'}, "ab\x08\r", std::string("ab") + ERASE_ONE + "\n",
         "a\n"},
        {"Ctrl-D on an empty line is the end of the input", {}, "\x04", "", "", LineEnd::EndOfFile},
        {"nothing is taken after the line's end", {}, "a\rb", "a\n", "a\n"},
        {"a wide character that does not fit wraps, and is erased on its own row", nearTheEdge(),
         "a勇\x7f\x7f" "b\r", std::string("a勇") + ERASE_TWO + erasedAcrossTheWrap + "b\n", "b\n"},
        {"a wide character that fills the row to its edge", nearTheEdge(), "勇\x7f\r",
         "勇\r\x1b[8C\x1b[K\n", "\n"},
        {"GBK: a character is two bytes and two columns", gbk(), "\xd3\xc2\xd5\xdf\x7f\r",
         std::string("\xd3\xc2\xd5\xdf") + ERASE_TWO + "\n", "勇\n"},
        {"GBK: a lead byte before no trail byte is a ?", gbk(), "\x81 a\r", "? a\n", "? a\n"},
        {"GB18030: a four-byte character", gb18030(), "a\x94\x39\xfc\x36\x7f\r",
         std::string("a\x94\x39\xfc\x36") + ERASE_TWO + "\n", "a\n"},
        // What the echo shows of each character is what the name reads of it, decoded.
        {"GBK: a stray byte and the trail byte after it are read as they were shown", gbk(),
         "\xd3\xc2\x81 \x7f\xa6\r", "\xd3\xc2? " + std::string(ERASE_ONE) + "?\n", "勇??\n"},
        {"GB18030: a four-byte C1 control is its ?", gb18030(), "a\x81\x30\x83\x37" "b\r", "a?b\n",
         "a\u009bb\n"},
        {"GB18030: a code cut off by Enter reads as the name reads it", gb18030(), "x\x81\x30\r", "x?0\n",
         "x?0\n"},
        {"GB18030: and so does a longer one", gb18030(), "x\x95\x32\x82\r", "x?2?\n", "x?2?\n"},
        {"GB18030: a one-column four-byte character is erased as one column", gb18030(),
         "\x81\x30\x84\x36\x7f\r", std::string("\x81\x30\x84\x36") + ERASE_ONE + "\n", "\n"},
        {"GBK: a four-byte code the terminal cannot show is its ?", gbk(), "\x81\x30\x83\x37\r", "?\n",
         "\u009b\n"},
        {"GBK: a character only GB18030 has is kept as the ? it is shown as", gbk(), "a\x94\x39\xfc\x36\r",
         "a?\n", "a?\n"},
        {"a character of ambiguous width is one column", {}, "·①\x7f\x7f\r",
         std::string("·①") + ERASE_ONE + ERASE_ONE + "\n", "\n"},
        {"and two wherever the terminal draws line characters so", {.ambiguousCharactersWide = true},
         "达·芬\x7f\x7f\x7f\r", std::string("达·芬") + ERASE_TWO + ERASE_TWO + ERASE_TWO + "\n", "\n"},
        {"a mark with nothing before it is erased by drawing the prompt's end again",
         {.startColumn = 8, .promptEnd = "：", .promptEndColumns = 2}, "\xcc\x81\x7f" "a\r",
         "\xcc\x81\b\b：a\n", "a\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Typed typed = type(row.facts, row.keys);
        EXPECT_EQ(typed.echo, row.echo);
        EXPECT_EQ(typed.editor.line, row.line);
        EXPECT_EQ(typed.editor.end, row.end);
    }
}

// A paste far larger than any name shows and keeps only what the name keeps of each word, so
// the echo is the name; a line of many words stops at a bound of its own.
TEST_F(LineEditorTest, ShowsAndKeepsOfAHugePasteWhatTheNameKeeps) {
    // The name prompt's bound, as the game declares it: what the save keeps of a word.
    const TerminalFacts atTheNamePrompt{.width = 80, .wordBytes = 65'536};
    const struct { std::string character; std::size_t pasted; std::size_t kept; } pastes[] = {
        {"x", 200'000, 65'536},
        {"青", 100'000, 32'768},
    };
    for (const auto& [character, pasted, kept] : pastes) {
        SCOPED_TRACE(character);
        std::string keys;
        for (std::size_t count = 0; count < pasted; ++count) keys += character;
        const Typed typed = type(atTheNamePrompt, keys + "\r");
        EXPECT_EQ(typed.echo.size(), kept * character.size() + 1);
        EXPECT_EQ(typed.editor.line.size(), kept * character.size() + 1);
    }
    // At the bound the name stops at the first character that does not fit, as the saved name
    // does: a smaller one after it is not kept either.
    const Typed full = type(atTheNamePrompt, std::string(65'535, 'x') + "青x\r");
    EXPECT_EQ(full.editor.line, std::string(65'535, 'x') + "\n");
    EXPECT_EQ(full.echo, full.editor.line);
    std::string words;
    while (words.size() < (std::size_t{1} << 21)) words += "ab ";
    const Typed typed = type(atTheNamePrompt, words + "\r");
    EXPECT_EQ(typed.echo, typed.editor.line);
    EXPECT_LT(typed.editor.line.size(), words.size());
    EXPECT_EQ(typed.editor.end, LineEnd::Enter);
}

// One of the locales the tests' build made from glibc's sources, in place of C.UTF-8 while it
// lives.
class InALocale {
public:
    explicit InALocale(const char* name) {
        setenv("LOCPATH", TALVEN_TEST_LOCALES, 1);
        active_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~InALocale() {
        unsetenv("LOCPATH");
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    InALocale(const InALocale&) = delete;
    InALocale& operator=(const InALocale&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
};

// Where the locale gives a character no width (glibc's GB18030 tables lack emoji and CJK
// Extension G) Unicode's widths erase it whole; an encoding the editor knows only through the
// C library (Big5, Latin-1) is taken a character at a time, and a C1 byte is never echoed raw.
TEST_F(LineEditorTest, ErasesWholeCharactersInEveryLocale) {
    const struct {
        const char* locale;
        Row row;
    } rows[] = {
        {"zh_CN.GB18030", {"an emoji is two columns", gb18030(), "\x94\x39\xfc\x36\x94\x39\xfc\x36\x7f\r",
                           std::string("\x94\x39\xfc\x36\x94\x39\xfc\x36") + ERASE_TWO + "\n", "😀\n"}},
        {"zh_CN.GB18030", {"so is CJK Extension G", gb18030(), "X\x9a\x34\x84\x32\x7f\x7f\r",
                           std::string("X\x9a\x34\x84\x32") + ERASE_TWO + ERASE_ONE + "\n", "\n"}},
        {"zh_TW.BIG5", {"Big5: a character is two bytes and two columns", {.encoding = TypedEncoding::Other},
                        "\xa4\x6a\xab\x4c\x7fX\r", std::string("\xa4\x6a\xab\x4c") + ERASE_TWO + "X\n",
                        "\xa4\x6aX\n"}},
        {"en_US.ISO-8859-1", {"Latin-1: a letter is one byte and one column", {.encoding = TypedEncoding::Other},
                              "\xe9\x7f" "e\r", std::string("\xe9") + ERASE_ONE + "e\n", "e\n"}},
        {"en_US.ISO-8859-1", {"Latin-1: a C1 byte is shown as its ?", {.encoding = TypedEncoding::Other},
                              "a\x9b" "b\r", "a?b\n", "a\x9b" "b\n"}},
    };
    for (const auto& [locale, row] : rows) {
        SCOPED_TRACE(std::string(locale) + ": " + row.what);
        const InALocale inLocale(locale);
        ASSERT_TRUE(inLocale.active()) << "the build could not make " << locale << " (localedef, from the locales package)";
        const Typed typed = type(row.facts, row.keys);
        EXPECT_EQ(typed.echo, row.echo);
        EXPECT_EQ(typed.editor.line, row.line);
    }
}

// After a resize the screen is drawn anew: the line's characters stand where the new width puts
// them, so the next erase rubs out the right cells.
TEST_F(LineEditorTest, PlacesTheLineAgainAtANewWidth) {
    // From column 8 on a row of 10, a and b take columns 8 and 9, and c begins the second row.
    Typed typed = type(nearTheEdge(), "abc");
    EXPECT_EQ(feedByte(typed.editor, '\x7f'), ERASE_ONE);  // c, alone on the second row
    // The cursor is now at the start of the second row, so rubbing out b means going up and right
    // to column 9.
    EXPECT_EQ(feedByte(typed.editor, '\x7f'), "\x1b[1A\r\x1b[9C\x1b[K");
    typed = type(nearTheEdge(), "abc");
    // At 20 columns the three letters share one row. The second erase below proves that the
    // positions were worked out again: with the old ones it would climb a row.
    EXPECT_EQ(drawAgain(typed.editor, 20), "abc");
    EXPECT_EQ(feedByte(typed.editor, '\x7f'), ERASE_ONE);
    EXPECT_EQ(feedByte(typed.editor, '\x7f'), ERASE_ONE);
}

TEST_F(LineEditorTest, MeasuresThePromptPastItsClear) {
    // The escape sequences take up no columns; the four characters after them take two each, which
    // makes 8.
    const auto prompt = endOfText({}, "\x1b[H\x1b[2J角色名：");
    EXPECT_EQ(prompt.column, 8);
    EXPECT_EQ(prompt.lastCharacter, "：");
    EXPECT_EQ(prompt.lastCharacterColumns, 2);
    // Two GBK characters of two columns, then a colon and a space of one each: 4 + 2 = 6.
    EXPECT_EQ(endOfText(gbk(), "\xbd\xc7\xc9\xab: ").column, 6);
}
