/*
 * Checks the text of a save, both as written and as read back, including damaged or hand-edited
 * files. A save holds a name in GB18030 and eight numbers, and the tests reach those numbers
 * through the same list of member pointers, so one order serves for filling, reading and
 * comparing. Reading changes an existing hero in place, which is why the starting values of that
 * hero matter.
 */
#include "game_data.h"
#include "names.h"
#include "save_file.h"
#include "support/files.h"
#include "support/game_fixture.h"

#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

// Fields not set here keep their defaults, and the expected text relies on two of them being 0:
// the number before the level and the last one.
Hero knight() {
    Hero made;
    made.name = "Knight";
    made.hp = made.maxHp = 80;
    made.attack = 12;
    made.defense = 6;
    made.level = 1;
    made.gold = 1569325056;
    return made;
}

// A hero whose every field differs from the starting one, to see which fields a read sets.
Hero heroWithOtherValues() {
    Hero other;
    other.name = "Old";
    std::int32_t value = 1;
    // The values run from 1 to 8 in list order, so a number left untouched by a read also tells
    // its position.
    for (std::int32_t Hero::*field : SAVED_NUMBERS) other.*field = value++;
    return other;
}

TEST(SaveFile, WritesThreeLinesEndedByCrLf) {
    EXPECT_EQ(saveFileText(knight(), CODEC), "Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n");
    Hero other = heroWithOtherValues();
    other.name = "勇者😀";  // GBK lacks the last character; GB18030 keeps it
    other.gold = MIN;
    EXPECT_EQ(saveFileText(other, CODEC), "\xD3\xC2\xD5\xDF\x94\x39\xFC\x36\r\n1 2 3 4\r\n5 6 -2147483648 8\r\n");
}

// The expected numbers include those the read leaves alone, which keep their values from 1 to 8.
struct ReadCase {
    const char* what;
    std::string file;
    const char* name;
    std::vector<std::int32_t> numbers;  // in file order
};

TEST(SaveFile, ReaderTakesNineFieldsAndStopsAtTheFirstThatFails) {
    const std::vector<std::int32_t> knightNumbers = {80, 80, 12, 6, 0, 1, 1569325056, 0};
    const std::vector<std::int32_t> old = {1, 2, 3, 4, 5, 6, 7, 8};
    // Running out of text leaves the next field as it was, but a malformed number sets its field
    // to 0 and an out-of-range one to the nearest bound; both end the read. So "80x 12 6" gives
    // 80, then 0 for maxHp, and the 12 is never taken. White space of any kind separates fields,
    // so line ends carry no meaning.
    const ReadCase cases[] = {
        {"as written", saveFileText(knight(), CODEC), "Knight", knightNumbers},
        {"LF line ends", "Knight\n80 80 12 6\n0 1 1569325056 0\n", "Knight", knightNumbers},
        {"one line", "Knight 80 80 12 6 0 1 1569325056 0", "Knight", knightNumbers},
        {"tabs and blank lines", "\n\nKnight\t\r\n\r\n80\t80 12\v6\f0 1 1569325056 0", "Knight", knightNumbers},
        {"empty", "", "Old", old},
        {"white space only", " \r\n\t\n", "Old", old},
        {"a name only", "Knight\r\n", "Knight", old},
        {"a letter in place of maxHp", "Knight\n80 x 12 6\n0 1 2 3\n", "Knight", {80, 0, 3, 4, 5, 6, 7, 8}},
        {"digits then letters", "Knight\n80x 12 6\n", "Knight", {80, 0, 3, 4, 5, 6, 7, 8}},
        {"a sign alone", "Knight\n+ 1\n", "Knight", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"gold out of range", "K\n1 1 1 1\n1 1 2147483648 2\n", "K", {1, 1, 1, 1, 1, 1, MAX, 8}},
        {"below the range", "K -99999999999 5", "K", {MIN, 2, 3, 4, 5, 6, 7, 8}},
        {"signs and zeros", "K +5 -0 007 -12", "K", {5, 0, 7, -12, 5, 6, 7, 8}},
        // An empty name leaves an empty first line; every field then takes the next one's value.
        {"empty name", "\r\n80 80 12 6\r\n0 1 1569325056 0\r\n", "80", {80, 12, 6, 0, 1, 1569325056, 0, 8}},
        {"control characters", std::string("A\x1b]0;t\x07\x7f") + '\0' + "B 1", "A?]0;t???B", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.what);
        Hero read = heroWithOtherValues();
        readSaveFields(test.file, read, CODEC);
        EXPECT_EQ(read.name, test.name);
        EXPECT_EQ(savedNumbersOf(read), test.numbers);
    }
}

// The names of tests/support/odd_names.tsv, which the Windows build and the page read too.
TEST(SaveFile, OddNameBytesReadAsOnEveryPlatform) {
    std::istringstream rows(readWholeFile(TALVEN_TESTS_DIR "/support/odd_names.tsv"));
    int read = 0;
    for (std::string row; std::getline(rows, row);) {
        if (row.empty() || row[0] == '#') continue;
        const std::size_t tab = row.find('\t');
        std::istringstream hex(row.substr(0, tab));
        std::string nameBytes;
        // The first column is hexadecimal bytes separated by spaces; extraction stops at its end,
        // and the text after the tab is the expected name.
        for (unsigned byte = 0; hex >> std::hex >> byte;) nameBytes += static_cast<char>(byte);
        Hero loaded;
        readSaveFields(nameBytes + "\r\n1 2 3 4\r\n5 6 7 8\r\n", loaded, CODEC);
        EXPECT_EQ(loaded.name, row.substr(tab + 1)) << row;
        // The last number arrives as 8 only if the odd name was taken as exactly one field and
        // shifted nothing after it.
        EXPECT_EQ(loaded.areaIndex, 8) << row;
        ++read;
    }
    // Without this count, a table that had lost its rows would pass with nothing checked.
    EXPECT_EQ(read, 8);
}

std::string repeated(std::string_view text, std::size_t times) {
    std::string joined;
    for (std::size_t i = 0; i < times; ++i) joined += text;
    return joined;
}

// Every hero the game can hold comes back whole from its save: names at, under and over their
// bound (ASCII, Chinese, and four-byte characters that would cross it), with any numbers.
TEST(SaveFile, EveryHeroTheGameCanHoldReadsBack) {
    struct NameCase {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The bound counts bytes as saved, not as UTF-8: 勇 is three bytes in memory but two in the
    // file, so half the bound in characters fills it.
    const std::string bound(NAME_BYTES_SAVED, 'A');
    // A character is kept whole or dropped. Two bytes short of the bound, the four bytes of 😀 do
    // not fit and it goes; four bytes short, it fills the bound exactly.
    const NameCase names[] = {
        {"one letter", "A", "A"},
        {"ASCII at the bound", bound, bound},
        {"ASCII past it", bound + "BCDE", bound},
        {"Chinese at the bound", repeated("勇", NAME_BYTES_SAVED / 2), repeated("勇", NAME_BYTES_SAVED / 2)},
        {"Chinese past it", repeated("勇", 40000), repeated("勇", NAME_BYTES_SAVED / 2)},
        {"a four-byte character across the bound", bound.substr(2) + "😀", bound.substr(2)},
        {"one that just fits", bound.substr(4) + "😀", bound.substr(4) + "😀"},
        {"a private-use character of 2022", "\xEE\x9E\x8D", "\xEE\x9E\x8D"},
    };
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    std::mt19937 draws(20261218);
    std::uniform_int_distribution<std::int32_t> anyNumber(MIN, MAX);
    for (const NameCase& name : names) {
        Hero saved;
        saved.name = nameFittingTheSave(name.typed, CODEC);
        // Comparing sizes first ends the test on a wrong length before whole names are printed.
        ASSERT_EQ(saved.name.size(), name.kept.size()) << name.what;
        EXPECT_EQ(saved.name, name.kept) << name.what;
        for (int round = 0; round < 20; ++round) {
            for (std::int32_t Hero::*field : SAVED_NUMBERS) {
                // The first two rounds put every field at a bound. The second makes the longest
                // file: eight numbers of 11 characters, six spaces and three CR LF pairs add 100
                // bytes to the name.
                saved.*field = round == 0 ? MAX : round == 1 ? MIN : anyNumber(draws);
            }
            const std::string file = saveFileText(saved, CODEC);
            EXPECT_LE(file.size(), SAVE_READ_LIMIT) << name.what;
            // A fresh hero for each round ensures that no value compared below is left over from
            // an earlier read.
            Hero loaded;
            readSaveFields(file, loaded, CODEC);
            EXPECT_EQ(loaded.name, saved.name) << name.what;
            EXPECT_EQ(savedNumbersOf(loaded), savedNumbersOf(saved)) << name.what;
        }
    }
}

}  // namespace
