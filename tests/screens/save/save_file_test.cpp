/*
 * Exercises saving and loading against a real file in the current folder, from the exact bytes
 * written to what survives a killed process. The file holds a name and eight numbers in the order
 * of SAVED_NUMBERS; the bag is not part of it. Tests change the shared hero or plant a file, call
 * saveGame() or loadGame(), then look at the hero, the transcript, the file and any temporary
 * files left beside it. Some tests fork, because they change limits of the whole process or kill a
 * save half-way.
 */
#include "console.h"
#include "save/save_file.h"
#include "screens.h"
#include "support/files.h"
#include "support/game_fixture.h"

#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();

// The first line is the name; the numbers start with hit points and maximum hit points, and the
// level is the sixth. With both bytes of each line end the lines take 8, 12 and 18 bytes, 38 in
// all.
const std::string KNIGHT_FILE = "Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n";

std::string fileContents() { return readWholeFile(SAVE_FILE); }

// The stream is a temporary, so it is flushed and closed at the end of the statement and the test
// can read the file at once. Binary mode keeps the bytes and line ends as given.
void writeFile(const std::string& bytes) { std::ofstream(SAVE_FILE, std::ios::binary) << bytes; }

// What a save may leave beside the save file: nothing, once it has returned.
std::vector<std::string> temporaryFiles() {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // The dot after the name keeps the save file itself out of the list.
        if (name.starts_with(std::string(SAVE_FILE) + ".")) left.push_back(name);
    }
    return left;
}

class SaveFile : public NewHeroTest {
protected:
    // A hero whose every field differs from the starting one, to see which fields a load sets.
    static void giveHeroOtherValues() {
        hero.name = "Old";
        std::int32_t value = 1;
        // The fields get 1 to 8 in file order, so a field that a load leaves alone is known by its
        // place: the fifth still reads 5.
        for (std::int32_t Hero::*field : SAVED_NUMBERS) hero.*field = value++;
    }
};

TEST_F(SaveFile, NewKnightIsThirtyEightBytes) {
    startRecording();
    EXPECT_EQ(saveGame(), Screen::GameMenu);
    EXPECT_EQ(fileContents(), KNIGHT_FILE);
    EXPECT_EQ(KNIGHT_FILE.size(), 38u);
    EXPECT_EQ(recording.transcript, "存档成功！\n[pause 800]\n");
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

TEST_F(SaveFile, ASecondSaveReplacesTheFirst) {
    // These 500 bytes are far longer than a save, so any that were left behind the new text would
    // show.
    writeFile(std::string(500, 'x'));
    saveGame();
    hero.gold = -25;
    hero.name = "Second";
    saveGame();
    EXPECT_EQ(fileContents(), "Second\r\n80 80 12 6\r\n0 1 -25 0\r\n");
}

TEST_F(SaveFile, RoundTripRestoresAllNineFieldsAndLeavesTheBag) {
    hero = Hero{};
    hero.name = "勇者😀";  // GBK lacks the second character; GB18030 keeps it
    std::int32_t value = -3;
    // The numbers run -3, 22, -153, 1072, -7503 and so on: all differ and their signs alternate,
    // so swapped fields or a lost sign cannot go unseen. The eighth is 2573572, well inside the
    // range.
    for (std::int32_t Hero::*field : SAVED_NUMBERS) {
        hero.*field = value;
        value = value * -7 + 1;
    }
    const Hero saved = hero;
    saveGame();
    EXPECT_TRUE(fileContents().starts_with("\xD3\xC2\xD5\xDF")) << "the name in GBK";

    // The hero must differ from the save before loading, or fields that the load skipped would
    // still compare equal.
    giveHeroOtherValues();
    hero.bag[0] = shopItems[2];
    hero.bag[0].owned = true;
    startRecording();
    EXPECT_EQ(loadGame(), Screen::GameMenu);
    EXPECT_EQ(recording.transcript, "读取存档成功！\n[pause 1000]\n");
    EXPECT_EQ(hero.name, saved.name);
    EXPECT_EQ(heroNumbers(), savedNumbersOf(saved));
    EXPECT_TRUE(hero.bag[0].owned);
    EXPECT_EQ(hero.bag[0].name, "皮甲");
}

TEST_F(SaveFile, LoadingWithoutAFileGoesBackToTheTitle) {
    giveHeroOtherValues();
    startRecording();
    EXPECT_EQ(loadGame(), Screen::Title);
    EXPECT_EQ(recording.transcript, "未找到存档文件！\n[pause 1000]\n");
    EXPECT_EQ(hero.name, "Old");
    EXPECT_EQ(heroNumbers(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The numbers expected after loading over giveHeroOtherValues(), so fields that were not read
// appear with their old values 1 to 8.
struct ReadCase {
    const char* what;
    std::string file;
    const char* name;
    std::vector<std::int32_t> numbers;  // in file order
};

// Any run of white space separates fields. A field with no digits becomes 0, one out of range
// becomes the nearest limit, and either ends the reading: in "80x 12 6" hit points get 80, the x
// makes the second number 0, and the rest keep 3 to 8. Where the text simply runs out, the next
// field keeps its old value instead of becoming 0. Even an empty file counts as a successful load.
TEST_F(SaveFile, ReaderTakesNineFieldsAndStopsAtTheFirstThatFails) {
    const std::vector<std::int32_t> knight = {80, 80, 12, 6, 0, 1, 1569325056, 0};
    const std::vector<std::int32_t> old = {1, 2, 3, 4, 5, 6, 7, 8};
    const ReadCase cases[] = {
        {"as written", KNIGHT_FILE, "Knight", knight},
        {"LF line ends", "Knight\n80 80 12 6\n0 1 1569325056 0\n", "Knight", knight},
        {"one line", "Knight 80 80 12 6 0 1 1569325056 0", "Knight", knight},
        {"tabs and blank lines", "\n\nKnight\t\r\n\r\n80\t80 12\v6\f0 1 1569325056 0", "Knight", knight},
        {"empty", "", "Old", old},
        {"white space only", " \r\n\t\n", "Old", old},
        {"a name only", "Knight\r\n", "Knight", old},
        {"a letter in place of maxHp", "Knight\n80 x 12 6\n0 1 2 3\n", "Knight", {80, 0, 3, 4, 5, 6, 7, 8}},
        {"digits then letters", "Knight\n80x 12 6\n", "Knight", {80, 0, 3, 4, 5, 6, 7, 8}},
        {"a sign alone", "Knight\n+ 1\n", "Knight", {0, 2, 3, 4, 5, 6, 7, 8}},
        {"gold out of range", "K\n1 1 1 1\n1 1 2147483648 2\n", "K", {1, 1, 1, 1, 1, 1, MAX, 8}},
        {"below the range", "K -99999999999 5", "K", {std::numeric_limits<std::int32_t>::min(), 2, 3, 4, 5, 6, 7, 8}},
        {"signs and zeros", "K +5 -0 007 -12", "K", {5, 0, 7, -12, 5, 6, 7, 8}},
        // An empty name leaves an empty first line; every field then takes the next one's value.
        {"empty name", "\r\n80 80 12 6\r\n0 1 1569325056 0\r\n", "80", {80, 12, 6, 0, 1, 1569325056, 0, 8}},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.what);
        giveHeroOtherValues();
        writeFile(test.file);
        startRecording();
        EXPECT_EQ(loadGame(), Screen::GameMenu);
        EXPECT_EQ(recording.transcript, "读取存档成功！\n[pause 1000]\n");
        EXPECT_EQ(hero.name, test.name);
        EXPECT_EQ(heroNumbers(), test.numbers);
    }
}

// Each bad byte becomes one question mark, and the fields after it are still read.
TEST_F(SaveFile, NameBytesThatAreNotTextLoadAsQuestionMarks) {
    writeFile("\xFF\xFFK 1");
    loadGame();
    EXPECT_EQ(hero.name, "??K");
    EXPECT_EQ(hero.hp, 1);
}

TEST_F(SaveFile, ASaveFileThatCannotBeWrittenIsLeftAndNothingIsSaid) {
    // A directory under the save file's name cannot be replaced by a file, so the save fails, yet
    // it still returns to the menu.
    std::filesystem::create_directory(SAVE_FILE);
    std::filesystem::create_directory("save.txt.new");  // what an older game used for its own
    startRecording();
    EXPECT_EQ(saveGame(), Screen::GameMenu);
    EXPECT_EQ(recording.transcript, "");
    EXPECT_TRUE(std::filesystem::is_directory(SAVE_FILE));
    EXPECT_TRUE(std::filesystem::is_directory("save.txt.new")) << "removed what the game did not make";
    // This name starts with the prefix that temporaryFiles() looks for, so it has to go before the
    // folder is checked.
    std::filesystem::remove("save.txt.new");
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

// Someone who can write to the folder plants links where a save might write; none is followed.
TEST_F(SaveFile, PlantedLinksAreReplacedNotFollowed) {
    const std::string theirs = "a file of the player's\n";
    std::ofstream("victim", std::ios::binary) << theirs;
    std::filesystem::create_symlink("victim", "save.txt.new");
    std::filesystem::create_symlink("victim", SAVE_FILE);
    startRecording();
    saveGame();
    EXPECT_EQ(recording.transcript, "存档成功！\n[pause 800]\n");
    EXPECT_EQ(readWholeFile("victim"), theirs);
    EXPECT_FALSE(std::filesystem::is_symlink(SAVE_FILE));
    EXPECT_EQ(fileContents(), KNIGHT_FILE);
    // The link under the older name is neither written through nor cleared away.
    EXPECT_TRUE(std::filesystem::is_symlink("save.txt.new"));
}

// Replacing the file by a new one would lose its permissions unless they were carried over; here
// 0600 has to survive. For a new file the umask decides: 0666 without the bits of 027 is 0640, so
// the group may read and others get nothing.
TEST_F(SaveFile, AReplacedSaveKeepsItsModeAndANewOneGetsTheOrdinaryMode) {
    writeFile("Old\r\n");
    std::filesystem::permissions(SAVE_FILE, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write);
    saveGame();
    EXPECT_EQ(std::filesystem::status(SAVE_FILE).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::remove(SAVE_FILE);
    const mode_t previous = umask(027);
    saveGame();
    // The umask belongs to the whole process, so it is put back before anything else creates a
    // file.
    umask(previous);
    EXPECT_EQ(std::filesystem::status(SAVE_FILE).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// A disk that fills up part-way: the file size limit makes the write fail after a few bytes. The
// game must neither die of the limit's signal nor say the save went well.
TEST_F(SaveFile, AWriteThatFailsKeepsTheOldSaveAndSaysNothing) {
    const std::string old = "Old\r\n1 2 3 4\r\n5 6 7 8\r\n";
    writeFile(old);
    // The size limit would hold for the whole test program, and its signal could end it, so a
    // child process takes both.
    const pid_t child = fork();
    if (child == 0) {
        // Ten bytes are fewer than the 38 a save of this hero needs, so writing it has to fail.
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        startRecording();
        const Screen next = saveGame();
        // The child reports through its exit status, since a failed expectation there would not
        // reach the parent's results. _exit skips the exit handlers and buffered output that the
        // child inherited from the test program.
        _exit(next == Screen::GameMenu && recording.transcript.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An unhandled SIGXFSZ would end the child by a signal, which this tells apart from a wrong
    // result.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save printed something or went elsewhere";
    EXPECT_EQ(fileContents(), old);
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

// Whenever a process dies, and however many games save in the folder at once, the save on disk
// is a whole one.
TEST_F(SaveFile, SaversKilledWhileSavingLeaveACompleteSave) {
    const std::string first = KNIGHT_FILE;
    hero.name = std::string(5000, 'L');  // a longer file, so a kill can land inside a write
    // Both possible files are worked out before any fork: the two savers differ only in the hero's
    // name, so whatever is on disk must equal one of them.
    const std::string second = saveFileText(hero);
    // A whole save has to exist from the start, because the file is read while the savers run.
    writeFile(first);
    auto startSaver = [](const std::string& name, int progress) {
        const pid_t child = fork();
        if (child == 0) {
            hero.name = name;
            for (;;) {
                startRecording();
                saveGame();
                // The byte goes out after saveGame() has returned, so each one the parent reads
                // stands for a finished save.
                if (write(progress, "s", 1) != 1) _exit(1);
            }
        }
        return child;
    };

    for (int round = 0; round < 30; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t savers[] = {startSaver("Knight", progress[1]),
                                startSaver(std::string(5000, 'L'), progress[1])};
        // With the parent's own write end closed, the read below reports the end of the pipe if
        // both savers die, instead of waiting forever.
        close(progress[1]);
        char saved = 0;
        // Waits for 1 to 7 finished saves, depending on the round, so that the kills land at
        // different moments. Each wait also looks at the file while the savers may be replacing
        // it.
        for (int i = 0; i <= round % 7; ++i) {
            ASSERT_EQ(read(progress[0], &saved, 1), 1);
            const std::string seen = fileContents();
            EXPECT_TRUE(seen == first || seen == second) << "round " << round << " saw " << seen.size() << " bytes";
        }
        for (const pid_t saver : savers) kill(saver, SIGKILL);
        // Once both children are reaped, neither can still be writing when the file is checked.
        for (const pid_t saver : savers) waitpid(saver, nullptr, 0);
        close(progress[0]);
        const std::string contents = fileContents();
        EXPECT_TRUE(contents == first || contents == second) << "round " << round;
    }
    startRecording();
    saveGame();
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty()) << "the next save clears what the kills left";
}

// A save clears the temporary files that earlier saves left when they were cut short, and only
// those: one that a running save holds, and any other file, stay.
TEST_F(SaveFile, ASaveRemovesTheTemporaryFilesNoSaveIsWriting) {
    // One name looks like a leftover with its six-character ending, one has the same form but will
    // be locked, and two have endings of other lengths, three and seven characters, which must not
    // be taken for the game's own.
    for (const char* name : {"save.txt.AbC123", "save.txt.HeLd99", "save.txt.bak", "save.txt.1234567"}) {
        writeFile("x");
        std::filesystem::rename(SAVE_FILE, name);
    }
    const int held = open("save.txt.HeLd99", O_RDONLY | O_CLOEXEC);
    // A flock lock belongs to the open file, not to the process, so it stands in the way of
    // saveGame() even though both run in this one process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    startRecording();
    saveGame();
    EXPECT_EQ(recording.transcript, "存档成功！\n[pause 800]\n");
    EXPECT_THAT(temporaryFiles(), ::testing::UnorderedElementsAre("save.txt.HeLd99", "save.txt.bak", "save.txt.1234567"));
    close(held);
}

TEST_F(SaveFile, OnlyARegularFileIsASaveFile) {
    const std::function<void()> plants[] = {
        [] { std::filesystem::create_directory(SAVE_FILE); },
        [] { ASSERT_EQ(mkfifo(SAVE_FILE, 0600), 0); },  // would wait forever for a writer
        [] { std::filesystem::create_symlink("/dev/zero", SAVE_FILE); },  // would never end
    };
    for (const auto& plant : plants) {
        // Takes away what the previous pass planted; a link is removed itself, not its target, and
        // on the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(SAVE_FILE);
        plant();
        startRecording();
        EXPECT_EQ(loadGame(), Screen::Title);
        EXPECT_EQ(recording.transcript, "未找到存档文件！\n[pause 1000]\n");
        EXPECT_EQ(hero.name, "Knight");
    }
}

std::string repeated(std::string_view text, std::size_t times) {
    std::string joined;
    for (std::size_t i = 0; i < times; ++i) joined += text;
    return joined;
}

// Every hero the game can hold comes back whole from its save: names at, under and over their
// bound (ASCII, Chinese, and four-byte characters that would cross it), with any numbers.
TEST_F(SaveFile, EveryHeroTheGameCanHoldLoadsBack) {
    struct NameCase {
        const char* what;
        std::string typed;
        std::string kept;
    };
    const std::string bound(NAME_BYTES_SAVED, 'A');
    const NameCase names[] = {
        {"one letter", "A", "A"},
        {"ASCII at the bound", bound, bound},
        {"ASCII past it", bound + "BCDE", bound},
        {"Chinese at the bound", repeated("勇", NAME_BYTES_SAVED / 2), repeated("勇", NAME_BYTES_SAVED / 2)},
        {"Chinese past it", repeated("勇", 40000), repeated("勇", NAME_BYTES_SAVED / 2)},
        {"a four-byte character across the bound", bound.substr(2) + "😀", bound.substr(2)},
        {"one that just fits", bound.substr(4) + "😀", bound.substr(4) + "😀"},
    };
    // The fixed seed repeats the same sequence of draws, so a failure can be reproduced.
    std::mt19937 draws(20261218);
    std::uniform_int_distribution<std::int32_t> anyNumber(std::numeric_limits<std::int32_t>::min(), MAX);
    for (const NameCase& name : names) {
        startRecording(name.typed + "\n");
        Hero saved;
        saved.name = readName().value_or("");
        // A wrong length stops the test here, before the next line would print two very long
        // names.
        ASSERT_EQ(saved.name.size(), name.kept.size()) << name.what;
        EXPECT_EQ(saved.name, name.kept) << name.what;
        for (int round = 0; round < 20; ++round) {
            for (std::int32_t Hero::*field : SAVED_NUMBERS) {
                // The first round sets every number to the maximum and the second to the minimum,
                // which has the longest text; the other 18 are random.
                saved.*field = round == 0 ? MAX : round == 1 ? std::numeric_limits<std::int32_t>::min() : anyNumber(draws);
            }
            const std::string file = saveFileText(saved);
            EXPECT_LE(file.size(), SAVE_READ_LIMIT) << name.what;
            Hero loaded;
            // Cutting the text at the read limit puts it under the same bound as a load, and the
            // size check above shows that nothing is lost by it.
            readSaveFields(std::string_view(file).substr(0, SAVE_READ_LIMIT), loaded);
            EXPECT_EQ(loaded.name, saved.name) << name.what;
            EXPECT_EQ(savedNumbersOf(loaded), savedNumbersOf(saved)) << name.what;
        }
    }
}

TEST_F(SaveFile, AnOversizeSaveIsReadOnlyToItsBounds) {
    writeFile(std::string(std::size_t{100} * 1024, 'A') + "\r\n1 2 3 4\r\n5 6 7 8\r\n");
    EXPECT_EQ(loadGame(), Screen::GameMenu);
    EXPECT_EQ(hero.name, std::string(NAME_BYTES_SAVED, 'A')) << "a name keeps its first 65,536 bytes";
    EXPECT_EQ(hero.hp, 80) << "the numbers lie past the limit";
}

TEST_F(SaveFile, ControlCharactersOfALoadedNameShowAsQuestionMarks) {
    // The zero byte is added as a character because a string built from a literal would end there.
    // "B" stands apart because it is a hex digit and would otherwise be taken into the escape
    // before it.
    writeFile(std::string("A\x1b]0;t\x07\x7f") + '\0' + "B\r\n1 2 3 4\r\n5 6 7 8\r\n");
    loadGame();
    EXPECT_EQ(hero.name, "A?]0;t???B");
    // The level is the sixth number, so reading 6 shows that the odd bytes in the name did not
    // shift the fields.
    EXPECT_EQ(hero.level, 6);
}

}  // namespace
