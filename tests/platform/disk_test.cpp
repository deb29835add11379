#include "disk.h"
#include "support/files.h"
#include "support/game_fixture.h"

#include <signal.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr const char* FILE_NAME = "save.txt";
constexpr uid_t SOMEONE_ELSE = 65534;
constexpr std::size_t LIMIT = 1024;

void writeFile(const std::string& bytes, const char* name = FILE_NAME) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The files beside the one being replaced, as a player's folder holds them.
std::vector<std::string> filesBeside() {
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(FILE_NAME) + ".")) beside.push_back(name);
    }
    return beside;
}

// What a replacement may leave beside the file: nothing, once it has returned.
std::vector<std::string> temporaryFiles() {
    std::vector<std::string> left;
    for (const std::string& name : filesBeside()) {
        if (name.starts_with(std::string(FILE_NAME) + std::string(disk::TEMPORARY_MARK))) left.push_back(name);
    }
    return left;
}

// Each test in a folder of its own.
using Disk = GameTest;

TEST_F(Disk, ReplacesTheFileWholeAndLeavesNothingBeside) {
    writeFile(std::string(500, 'x'));
    EXPECT_TRUE(disk::replaceFile(FILE_NAME, "first"));
    EXPECT_TRUE(disk::replaceFile(FILE_NAME, "second"));
    EXPECT_EQ(readWholeFile(FILE_NAME), "second");
    EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), "second");
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

TEST_F(Disk, AFileThatCannotBeWrittenIsLeftAsItIs) {
    std::filesystem::create_directory(FILE_NAME);
    std::filesystem::create_directory("save.txt.new");  // what an older game used for its own
    EXPECT_FALSE(disk::replaceFile(FILE_NAME, "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(FILE_NAME));
    EXPECT_TRUE(std::filesystem::is_directory("save.txt.new")) << "removed what the game did not make";
    std::filesystem::remove("save.txt.new");
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

// Someone else who can write to the folder plants links where a save might write; none is
// followed. Only root can make a link that another user owns.
TEST_F(Disk, PlantedLinksAreReplacedNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's takes root to make";
    const std::string theirs = "a file of the player's\n";
    writeFile(theirs, "victim");
    std::filesystem::create_symlink("victim", "save.txt.new");
    std::filesystem::create_symlink("victim", FILE_NAME);
    ASSERT_EQ(::lchown(FILE_NAME, SOMEONE_ELSE, SOMEONE_ELSE), 0);
    // The file behind the link lends the save nothing, its world-writable mode least of all.
    std::filesystem::permissions("victim", std::filesystem::perms(0666));
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(disk::replaceFile(FILE_NAME, "mine"));
    ::umask(mask);
    EXPECT_EQ(readWholeFile("victim"), theirs);
    EXPECT_FALSE(std::filesystem::is_symlink(FILE_NAME));
    EXPECT_EQ(readWholeFile(FILE_NAME), "mine");
    EXPECT_EQ(std::filesystem::status(FILE_NAME).permissions(), std::filesystem::perms(0644))
        << "the save took the mode of a file it did not follow the link to";
    EXPECT_TRUE(std::filesystem::is_symlink("save.txt.new"));
}

// The player links the save into a folder of its own (a synced one): the save is replaced there,
// through links in a chain and relative ones, or made there if it is not yet, and the link stays.
TEST_F(Disk, ThePlayersOwnLinkIsFollowedAndKept) {
    std::filesystem::create_directories("synced/deeper");
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "the target exists" : "the target is still to be made");
        std::filesystem::remove("synced/deeper/save.txt");
        if (targetExists) writeFile("old", "synced/deeper/save.txt");
        std::filesystem::remove(FILE_NAME);
        std::filesystem::remove("synced/link");
        std::filesystem::create_symlink("deeper/save.txt", "synced/link");
        std::filesystem::create_symlink("synced/link", FILE_NAME);
        EXPECT_TRUE(disk::replaceFile(FILE_NAME, "new"));
        EXPECT_TRUE(std::filesystem::is_symlink(FILE_NAME));
        EXPECT_TRUE(std::filesystem::is_symlink("synced/link"));
        EXPECT_EQ(readWholeFile("synced/deeper/save.txt"), "new");
        EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), "new");
        EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("synced/deeper"),
                                std::filesystem::directory_iterator()), 1)
            << "the temporary file beside the target is gone";
    }
}

// A link that reaches no file, in a loop or at the end of a chain longer than the system
// follows, is replaced by the save: nothing it points to can be reached, and every save would
// otherwise fail.
TEST_F(Disk, ALinkThatReachesNoFileIsReplaced) {
    const std::function<void()> plantings[] = {
        [] { std::filesystem::create_symlink(FILE_NAME, FILE_NAME); },
        [] {
            std::filesystem::create_symlink("loop-b", FILE_NAME);
            std::filesystem::create_symlink(FILE_NAME, "loop-b");
        },
        [] {
            std::filesystem::create_symlink("chain-1", FILE_NAME);
            for (int i = 1; i <= 45; ++i) {
                std::filesystem::create_symlink("chain-" + std::to_string(i + 1), "chain-" + std::to_string(i));
            }
            writeFile("old", "chain-46");
        },
    };
    for (const std::function<void()>& plant : plantings) {
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
        plant();
        EXPECT_TRUE(disk::replaceFile(FILE_NAME, "new"));
        EXPECT_FALSE(std::filesystem::is_symlink(FILE_NAME));
        EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), "new");
        EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
    }
}

TEST_F(Disk, AReplacedFileKeepsItsModeAndANewOneGetsTheOrdinaryMode) {
    using std::filesystem::perms;
    writeFile("Old\r\n");
    std::filesystem::permissions(FILE_NAME, perms::owner_read | perms::owner_write);
    disk::replaceFile(FILE_NAME, "new");
    EXPECT_EQ(std::filesystem::status(FILE_NAME).permissions(), perms::owner_read | perms::owner_write);

    std::filesystem::remove(FILE_NAME);
    const mode_t previous = umask(027);
    disk::replaceFile(FILE_NAME, "new");
    umask(previous);
    EXPECT_EQ(std::filesystem::status(FILE_NAME).permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
}

// A disk that fills up part-way: the file size limit makes the write fail after a few bytes. The
// game must neither die of the limit's signal nor count the file as replaced.
TEST_F(Disk, AWriteThatFailsKeepsTheOldFile) {
    const std::string old = "Old\r\n1 2 3 4\r\n5 6 7 8\r\n";
    writeFile(old);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(disk::replaceFile(FILE_NAME, std::string(100, 'n')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as done";
    EXPECT_EQ(readWholeFile(FILE_NAME), old);
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty());
}

// Whenever a process dies, and however many games save in the folder at once, the file on disk
// is a whole one.
TEST_F(Disk, WritersKilledWhileWritingLeaveACompleteFile) {
    const std::string first = "Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n";
    const std::string second(5000, 'L');  // longer, so a kill can land inside a write
    writeFile(first);
    auto startWriter = [](const std::string& bytes, int progress) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
                disk::replaceFile(FILE_NAME, bytes);
                if (write(progress, "s", 1) != 1) _exit(1);
            }
        }
        return child;
    };

    for (int round = 0; round < 30; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writers[] = {startWriter(first, progress[1]), startWriter(second, progress[1])};
        close(progress[1]);
        char wrote = 0;
        for (int i = 0; i <= round % 7; ++i) {
            ASSERT_EQ(read(progress[0], &wrote, 1), 1);
            const std::string seen = readWholeFile(FILE_NAME);
            EXPECT_TRUE(seen == first || seen == second) << "round " << round << " saw " << seen.size() << " bytes";
        }
        for (const pid_t writer : writers) kill(writer, SIGKILL);
        for (const pid_t writer : writers) waitpid(writer, nullptr, 0);
        close(progress[0]);
        const std::string contents = readWholeFile(FILE_NAME);
        EXPECT_TRUE(contents == first || contents == second) << "round " << round;
    }
    disk::replaceFile(FILE_NAME, first);
    EXPECT_THAT(temporaryFiles(), ::testing::IsEmpty()) << "the next save clears what the kills left";
}

// A save clears the temporary files that earlier saves left when they were cut short, and only
// those: one that a running save holds, and every file a player may have put there, stay.
TEST_F(Disk, AReplacementRemovesOnlyTheTemporaryFilesNoSaveIsWriting) {
    const std::string abandoned = std::string(FILE_NAME) + std::string(disk::TEMPORARY_MARK) + "AbC123";
    const std::string held = std::string(FILE_NAME) + std::string(disk::TEMPORARY_MARK) + "HeLd99";
    const char* players[] = {"save.txt.backup", "save.txt.old123", "save.txt.Backup", "save.txt.AbC123",
                             "save.txt.1.tmp", "save.txt.talven-partial-toolong1"};
    for (const std::string& name : {abandoned, held}) writeFile("x", name.c_str());
    for (const char* name : players) writeFile("mine", name);
    const int holding = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holding, LOCK_EX), 0);
    EXPECT_TRUE(disk::replaceFile(FILE_NAME, "new"));
    std::vector<std::string> kept(std::begin(players), std::end(players));
    kept.push_back(held);
    EXPECT_THAT(filesBeside(), ::testing::UnorderedElementsAreArray(kept));
    close(holding);
}

// Runs `scenario` in a child process that is not root, since root may read any folder: as
// nobody, in this folder made nobody's, when the tests run as root. Gives the child's status.
int exitStatusWithoutRoot(const std::function<int()>& scenario) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || chown(".", nobody->pw_uid, nobody->pw_gid) != 0 ||
                setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
                _exit(100);
            }
        }
        _exit(scenario());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// What the game says is what the file holds: a folder it may write but not read (0333) cannot
// have its entry flushed, so the save fails before the rename and the old file stays.
TEST_F(Disk, AFolderThatCannotBeFlushedKeepsTheOldFile) {
    const int status = exitStatusWithoutRoot([] {
        writeFile("First");
        std::filesystem::permissions(".", std::filesystem::perms(0333));
        const bool replaced = disk::replaceFile(FILE_NAME, "Second");
        std::filesystem::permissions(".", std::filesystem::perms(0700));
        if (replaced != (readWholeFile(FILE_NAME) == "Second")) return 1;  // said one thing, did another
        if (replaced) return 2;
        return temporaryFiles().empty() ? 0 : 3;
    });
    EXPECT_EQ(status, 0) << "1: the answer and the file disagree; 2: saved anyway; 3: a file left";
}

// The saves folder from XDG_DATA_HOME=<this test's folder>/data, entered or refused; the current
// folder is where the game would save, unchanged when refused.
struct Entered {
    disk::SavesFolderFault fault;
    std::filesystem::path current;
};

Entered enterSavesFolderOf(const std::filesystem::path& data) {
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const disk::SavesFolder folder = disk::enterSavesFolder();
    ::unsetenv("XDG_DATA_HOME");
    Entered entered{folder.fault, std::filesystem::current_path()};
    std::filesystem::current_path(data.parent_path());
    return entered;
}

// The saves folder is used only where the save is the player's alone: a folder the player owns
// and can write, reached through the player's own links (or the system's), never another's.
TEST_F(Disk, TheSavesFolderIsUsedOnlyWhenItIsThePlayersAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "folders and links of another user's take root to make";
    const std::filesystem::path here = std::filesystem::current_path();
    const struct {
        const char* description;
        std::function<void()> plant;
        disk::SavesFolderFault fault;
        std::filesystem::path entered;  // below this test's folder, when entered
    } cases[] = {
        {"a missing folder is made", [] {}, disk::SavesFolderFault::None, "data/talven"},
        {"the player's own link is followed",
         [] {
             std::filesystem::create_directories("data");
             std::filesystem::create_directory("mine");
             std::filesystem::create_directory_symlink("../mine", "data/talven");
         },
         disk::SavesFolderFault::None, "mine"},
        {"a folder of another user's",
         [] {
             std::filesystem::create_directories("data/talven");
             ASSERT_EQ(::chown("data/talven", SOMEONE_ELSE, SOMEONE_ELSE), 0);
         },
         disk::SavesFolderFault::OwnedByAnother, ""},
        {"another user's link to a folder of the player's",
         [] {
             std::filesystem::create_directories("data");
             std::filesystem::create_directory("mine");
             std::filesystem::create_directory_symlink("../mine", "data/talven");
             ASSERT_EQ(::lchown("data/talven", SOMEONE_ELSE, SOMEONE_ELSE), 0);
         },
         disk::SavesFolderFault::BehindAnothersLink, ""},
        {"another user's link further up the path",
         [] {
             std::filesystem::create_directories("real/talven");
             std::filesystem::create_directory_symlink("real", "data");
             ASSERT_EQ(::lchown("data", SOMEONE_ELSE, SOMEONE_ELSE), 0);
         },
         disk::SavesFolderFault::BehindAnothersLink, ""},
        {"another user's link inside the player's",
         [] {
             std::filesystem::create_directories("real/talven");
             std::filesystem::create_directory_symlink("real", "hop");
             ASSERT_EQ(::lchown("hop", SOMEONE_ELSE, SOMEONE_ELSE), 0);
             std::filesystem::create_directory_symlink("hop", "data");
         },
         disk::SavesFolderFault::BehindAnothersLink, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        for (const char* name : {"data", "mine", "real", "hop"}) std::filesystem::remove_all(here / name);
        test.plant();
        const Entered entered = enterSavesFolderOf(here / "data");
        EXPECT_EQ(entered.fault, test.fault);
        EXPECT_EQ(entered.current, test.entered.empty() ? here : here / test.entered);
    }
}

// A folder the player owns but may not write to would fail every save in silence.
TEST_F(Disk, ASavesFolderThatCannotBeWrittenIsRefused) {
    const int status = exitStatusWithoutRoot([] {
        std::filesystem::create_directories("data/talven");
        std::filesystem::permissions("data/talven", std::filesystem::perms(0500));
        const Entered entered = enterSavesFolderOf(std::filesystem::current_path() / "data");
        std::filesystem::permissions("data/talven", std::filesystem::perms(0700));
        if (entered.fault != disk::SavesFolderFault::NotWritable) return 1;
        return entered.current == std::filesystem::current_path() ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: not refused as unwritable; 2: the current folder changed";
}

TEST_F(Disk, OnlyARegularFileIsReadAndOnlyToItsLimit) {
    const std::function<void()> plants[] = {
        [] { std::filesystem::create_directory(FILE_NAME); },
        [] { ASSERT_EQ(mkfifo(FILE_NAME, 0600), 0); },  // would wait forever for a writer
        [] { std::filesystem::create_symlink("/dev/zero", FILE_NAME); },  // would never end
    };
    for (const auto& plant : plants) {
        std::filesystem::remove(FILE_NAME);
        plant();
        EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), std::nullopt);
    }
    std::filesystem::remove(FILE_NAME);
    EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), std::nullopt) << "no file at all";
    writeFile(std::string(LIMIT * 3, 'A'));
    EXPECT_EQ(disk::readRegularFile(FILE_NAME, LIMIT), std::string(LIMIT, 'A'));
}

}  // namespace
