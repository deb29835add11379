/*
 * Checks how the console reads numbers and names and what it prints, using typed text and a screen
 * that exist only in memory. startRecording sets the input and begins a fresh transcript, answered
 * and played carry a request through to its result, and the tests then compare that result or the
 * recorded transcript. Successive reads share one input, so each begins where the one before it
 * stopped, and the order of the calls matters.
 */
#include "console.h"
#include "support/expected_screens.h"
#include "support/readable_text.h"
#include "support/recording_platform.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

TEST(ReadNumber, TakesOneTokenPerRead) {
    using Reads = std::vector<std::optional<std::int32_t>>;  // nullopt: no number
    // Each row pairs an input with the results of successive reads. Digits followed by letters
    // give the number first, so 12abc answers 12 and then fails on abc. A number out of range
    // fails as a whole token, letters included: 99999999999999999999xyz costs one read and the
    // next gives 7. A lone sign also costs one failed read.
    const std::pair<const char*, Reads> cases[] = {
        {"   3   \n", {3}},
        {"+2\n007\n-1\n", {2, 7, -1}},
        {"\n\n  \n5\n", {5}},                    // empty lines are no answer
        {"12abc\n4\n", {12, std::nullopt, 4}},   // abc stays pending, then fails
        {"1 2\n", {1, 2}},                       // two tokens answer two reads
        {"2147483647 -2147483648\n", {MAX, MIN}},
        {"2147483648 7\n", {std::nullopt, 7}},   // out of range: that token only
        {"-2147483649 7\n", {std::nullopt, 7}},
        {"99999999999999999999xyz 7\n", {std::nullopt, 7}},
        {"abc 7\n", {std::nullopt, 7}},
        {"+ - -x 7\n", {std::nullopt, std::nullopt, std::nullopt, 7}},
        {"\t\v\f\r8\r\n", {8}},
        // An input method in full-width mode: its digits and signs answer as the ASCII ones.
        {"１\n－１２\n＋０７\n", {1, -12, 7}},
        {"３号 ２\n", {3, std::nullopt, 2}},    // 号 stays pending, as abc does
        {"１2３\n", {123}},
    };
    for (const auto& [input, reads] : cases) {
        SCOPED_TRACE(input);
        // Restarted for each row, so that tokens left by one input cannot answer the next.
        startRecording(input);
        for (const std::optional<std::int32_t>& expected : reads) EXPECT_EQ(answered(askChoice("", {})), expected);
    }
}

TEST(ReadNumberAtTheEnd, ReportsTheEndOnlyWhenNoTokenIsLeft) {
    // No line end follows the 5, yet it counts as an answer; the end is reported by the read that
    // finds nothing.
    startRecording("5");
    EXPECT_EQ(answered(askChoice("", {})), 5);
    EXPECT_FALSE(inputEnded());
    EXPECT_EQ(answered(askChoice("", {})), std::nullopt);
    EXPECT_TRUE(inputEnded());

    startRecording("x");
    EXPECT_EQ(answered(askChoice("", {})), std::nullopt);
    EXPECT_FALSE(inputEnded()) << "a bad token is not the end";
    // The failed read consumed the x, so this one meets the end.
    EXPECT_EQ(answered(askChoice("", {})), std::nullopt);
    EXPECT_TRUE(inputEnded());

    // Blank space holds no token, so the very first read reports the end.
    startRecording("  \n\n");
    EXPECT_EQ(answered(askChoice("", {})), std::nullopt);
    EXPECT_TRUE(inputEnded());
}

TEST(ReadName, TakesTheFirstWordAndLeavesTheRest) {
    startRecording("  Iron Knight\n");
    EXPECT_EQ(played(askName("")), "Iron");
    EXPECT_EQ(played(askName("")), "Knight");
    EXPECT_EQ(played(askName("")), std::nullopt);
    EXPECT_TRUE(inputEnded());

    startRecording("勇者12abc\n");
    // A name runs to the next space, so digits and letters stay together where a number's read
    // would split them.
    EXPECT_EQ(played(askName("")), "勇者12abc");
}

// A typed name reaches the screen and the save file: it must not carry terminal controls.
TEST(ReadName, KeepsFullWidthDigitsAsTyped) {
    startRecording("１ 勇者１号\n");
    EXPECT_EQ(answered(askChoice("", {})), 1);
    EXPECT_EQ(played(askName("")), "勇者１号") << "only a number's answer reads them as digits";
}

TEST(ReadName, ShowsControlCharactersAsQuestionMarks) {
    // Joined from pieces because a zero byte inside a literal would cut the string short. The four
    // marks in a row stand for 07, 00, 7F and the pair C2 9B, which is one character, U+009B.
    startRecording(std::string("A\x1b[2J\x07") + '\0' + "\x7f\xC2\x9B勇\xC2\xA0 next\n");
    EXPECT_EQ(played(askName("")), "A?[2J????勇\xC2\xA0");  // U+00A0 is no control character
    EXPECT_EQ(played(askName("")), "next");
}

// Bytes that are no UTF-8 (stray continuation bytes, overlong forms, surrogates, a character
// cut off) show as one "?" each; every well-formed character stays.
TEST(ReadName, ShowsBytesThatAreNoUtf8AsQuestionMarks) {
    // Eleven marks come before é: two stray bytes, two overlong, three of a surrogate and four of
    // a value above U+10FFFF. The last two are a character cut short.
    startRecording("\x9B\x80\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80é\xF0\x9F\x98\x80\xE5\x8B\n");
    EXPECT_EQ(played(askName("")), "???????????é😀??");
}

TEST(PrintLine, JoinsPiecesAndEndsTheLine) {
    startRecording();
    printLine("生命：", 80, "/", -5);
    // The piece brings its own line end and printLine adds another, which leaves an empty line;
    // the next call starts with one more.
    printLine("picture\n");
    printLine("\nafter an empty line");
    answered(askChoice("请选择：", {}));
    EXPECT_TRUE(sameText(recording.transcript, "生命：80/-5\npicture\n\n\nafter an empty line\n请选择："));
}

TEST(ShowArt, PrintsThePictureInTheFormTheConsoleDrawsAndPauses) {
    startRecording();
    answered(showArt(CAVE_PICTURE));
    EXPECT_TRUE(sameText(recording.transcript, std::string(CAVE_PICTURE.art) + "\n[pause 800]\n"));
    startRecording();
    // Line-drawing characters two columns wide would push the art out of line, so the plain form
    // is expected.
    recording.ambiguousCharactersWide = true;
    answered(showArt(CAVE_PICTURE));
    EXPECT_TRUE(sameText(recording.transcript, std::string(CAVE_PICTURE.plain) + "\n[pause 800]\n"));
    EXPECT_EQ(recording.pictures, std::vector<std::string>{"幽暗洞穴 · 中级冒险区域"});
}

TEST(ShowArt, AsksForTheAsciiFormWhateverTheConsoleDraws) {
    startRecording();
    // The console's character width is not touched here, so the plain form comes from this setting
    // alone.
    setPresentation(Presentation::Plain);
    printPicture(CAVE_PICTURE);
    EXPECT_TRUE(sameText(recording.transcript, std::string(CAVE_PICTURE.plain) + "\n"));
}

TEST(WaitForKey, AsksInTheGamesOwnWords) {
    startRecording();
    answered(waitForKey());
    EXPECT_TRUE(sameText(recording.transcript, KEY_WAIT));
}

TEST(PrintHeader, FramesTheTitleWithRules) {
    startRecording();
    printHeader("背包");
    // The number is the length of the rule on each side, 16 here against 10 when it is left out.
    printHeader("新建角色", 16);
    EXPECT_TRUE(sameText(recording.transcript,
                         "========== 背包 ==========\n"
                         "================ 新建角色 ================\n"));
}

}  // namespace
