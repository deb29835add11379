#include "gb18030.h"
#include "save_file.h"
#include "support/expected_screens.h"
#include "support/files.h"
#include "support/game_fixture.h"
#include "support/run_talven.h"
#include "support/seed_draws.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

using Talven = GameTest;

const std::string CLEAR = "\x1b[H\x1b[2J\x1b[3J";

// Written out in full, apart from the code, so a slip in either shows.
std::string here() { return std::filesystem::current_path().string(); }

TEST_F(Talven, PrintsTheTitleInUtf8AndQuits) {
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{"LC_ALL=C.UTF-8"}, std::vector<std::string>{}}) {
        const TalvenRun run = runTalven("3\n", here(), {.environment = environment});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_TRUE(sameText(run.output, CLEAR + TITLE));
    }
}

// The console a Chinese Windows player has, as a Linux locale built into this test's folder.
std::vector<std::string> gbkLocale() {
    const int built = std::system("localedef -i zh_CN -f GBK ./zh_CN.GBK >/dev/null 2>&1");
    if (built != 0) return {};
    return {"LOCPATH=" + here(), "LC_ALL=zh_CN.GBK"};
}

TEST_F(Talven, SpeaksGbkToAGbkTerminal) {
    const std::vector<std::string> environment = gbkLocale();
    ASSERT_FALSE(environment.empty()) << "localedef and the zh_CN locale sources are needed";
    const TalvenRun run = runTalven("3\n", here(), {.environment = environment});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(sameText(run.output, gb18030::fromUtf8(CLEAR + TITLE, CODEC, gb18030::Repertoire::Gbk)));
}

TEST_F(Talven, ANewHeroReachesTheGameMenuAndTheTitleAgain) {
    const TalvenRun run = runTalven("1\nKnight\n0\n3\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    const std::string newHero = CLEAR + "================ 新建角色 ================\n" + NAME_PROMPT +
                                "\n角色创建成功！欢迎来到青岚纪行！\n";
    EXPECT_TRUE(sameText(run.output.substr(0, (CLEAR + TITLE + newHero).size()), CLEAR + TITLE + newHero));
    EXPECT_TRUE(containsText(run.output, MENU_PROMPT + CLEAR + TITLE));
    EXPECT_TRUE(run.output.ends_with(CLEAR + TITLE));
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

TEST_F(Talven, EndsAtOnceWithoutInput) {
    const TalvenRun run = runTalven("", here());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(sameText(run.output, CLEAR + TITLE));
}

// A hero too strong to lose, and far from its next level: the fight is one blow and no
// level-up, whatever the draw.
void writeOneBlowHeroSave() {
    std::ofstream("save.txt", std::ios::binary) << "Strong\r\n80 80 1000 1000\r\n0 10 0 0\r\n";
}

TEST_F(Talven, ALoadedHeroWinsAnEncounterAndComesBackToTheMap) {
    writeOneBlowHeroSave();
    const TalvenRun run = runTalven("2\n3\n1\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    const std::size_t arrival = run.output.find("进入【迷雾森林】，" + EXPLORING + "\n" + CLEAR);
    ASSERT_NE(arrival, std::string::npos) << run.output;
    const std::string fight = run.output.substr(arrival);
    EXPECT_TRUE(containsText(fight, "】！\n你对 "));
    EXPECT_TRUE(containsText(fight, "战斗胜利！\n获得经验："));
    EXPECT_TRUE(containsText(fight, KEY_REQUEST + "\n" + CLEAR + "========== 探索地图 =========="));
    EXPECT_TRUE(run.output.ends_with(AREA_PROMPT)) << fight;
}

// The monsters met, in order, as the fights' first lines name them.
std::vector<std::string> monstersMet(const std::string& output) {
    std::vector<std::string> met;
    const std::string before = "遭遇了【";
    for (std::size_t at = output.find(before); at != std::string::npos; at = output.find(before, at)) {
        at += before.size();
        met.push_back(output.substr(at, output.find("】", at) - at));
    }
    return met;
}

// A seed is a run: the table's monsters, in its order, and the same screens each time it is
// given, in either spelling.
TEST_F(Talven, ASeedMeetsTheMonstersOfTheSeedTable) {
    for (const SeedDraws& row : seedDrawsTable()) {
        const std::string seed = std::to_string(row.seed);
        SCOPED_TRACE("seed " + seed);
        std::string input = "2\n3\n";
        for (std::size_t fight = 0; fight < row.monstersMet.size(); ++fight) input += "1\n";
        writeOneBlowHeroSave();
        const TalvenRun run = runTalven(input, here(), {.arguments = {"--seed", seed}});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(monstersMet(run.output), row.monstersMet);
        const TalvenRun again = runTalven(input, here(), {.arguments = {"--seed=" + seed}});
        EXPECT_TRUE(sameText(again.output, run.output));
        std::istringstream pauses(run.errors);
        std::size_t blows = 0;
        for (std::string pause; std::getline(pauses, pause);) blows += pause == "pause 600" ? 1 : 0;
        EXPECT_EQ(blows, row.monstersMet.size()) << "one recorded pause for each fight's one blow:\n" << run.errors;
    }
}

TEST_F(Talven, BuysFromTheShopAndShowsTheBag) {
    const TalvenRun run = runTalven("1\nKnight\n4\n2\n0\n2\n0\n3\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(containsText(run.output, SHOP_PROMPT + "购买成功！\n========== 冒险者商店 ==========\n"));
    const std::string goldLeft = std::to_string(STARTING_HERO.gold - shopItems[1].price);
    EXPECT_TRUE(containsText(run.output, "你的金币：" + goldLeft + "\n" + SHOP_PROMPT + CLEAR));
    EXPECT_TRUE(containsText(run.output, "========== 背包 ==========\n1. 铁剑  攻击+12\n"
                                         "==========================\n" + KEY_REQUEST + "\n"));
}

std::string savedFile() { return readWholeFile("save.txt"); }

TEST_F(Talven, SavesAndLoadsTheHeroAcrossRuns) {
    TalvenRun run = runTalven("1\nKnight\n5\n0\n3\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(containsText(run.output, MENU_PROMPT + SAVED + "\n" + CLEAR));
    EXPECT_EQ(savedFile(), "Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n");

    run = runTalven("2\n1\n0\n3\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(containsText(run.output, TITLE_PROMPT + LOADED + "\n" + CLEAR));
    EXPECT_TRUE(containsText(run.output, HERO_NAME + "Knight\n等级：Lv.1\n生命：80/80\n"));
}

// The save keeps a name to its bound, and the game reads back every save it writes.
TEST_F(Talven, AVeryLongTypedNameIsCutToItsBoundAndLoadsBack) {
    const std::string typed(70000, 'A');
    const std::string kept(65536, 'A');
    TalvenRun run = runTalven("1\n" + typed + "\n5\n0\n3\n", here(), {.discardOutput = true});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(savedFile(), kept + "\r\n80 80 12 6\r\n0 1 1569325056 0\r\n");

    run = runTalven("2\n1\n0\n3\n", here());
    EXPECT_TRUE(containsText(run.output, HERO_NAME + kept + "\n等级：Lv.1\n生命：80/80\n"));
    EXPECT_TRUE(containsText(run.output, "金币：1569325056\n"));
}

// However long a word is typed at a number prompt or the name prompt, the game's memory stays
// within bounds: it passes over what it does not keep.
TEST_F(Talven, AnEndlessWordTakesNoMoreMemoryThanAShortOne) {
    const auto peakWith = [](const std::string& before, std::size_t letters) {
        {
            std::ofstream input("word", std::ios::binary);
            input << before;
            const std::string block(1 << 20, 'a');
            for (std::size_t written = 0; written < letters; written += block.size()) input << block;
            input << "\n3\n0\n3\n";
        }
        // AddressSanitizer, where the game is built with it, would otherwise keep what is freed.
        const TalvenRun run = runTalven("", here(), {.environment = {"ASAN_OPTIONS=quarantine_size_mb=0"},
                                                     .discardOutput = true, .inputFile = here() + "/word"});
        EXPECT_EQ(run.exitStatus, 0);
        return run.peakMemoryKiB;
    };
    const long small = peakWith("", 0);
    EXPECT_LT(peakWith("", std::size_t{64} << 20), small + 4096) << "at the title's number prompt";
    EXPECT_LT(peakWith("1\n", std::size_t{64} << 20), small + 4096) << "at the name prompt";
}

// Under a UTF-8 locale, bytes that are no UTF-8 (C1 controls to an 8-bit terminal) must not reach
// the screen or the save raw.
TEST_F(Talven, BytesThatAreNoUtf8ShowAsQuestionMarks) {
    const TalvenRun run = runTalven("1\nA\x9B\x9D\x9Cz\n1\n\n5\n0\n3\n", here(),
                                    {.environment = {"LC_ALL=C.UTF-8"}});
    EXPECT_TRUE(containsText(run.output, HERO_NAME + "A???z\n"));
    EXPECT_TRUE(lacksText(run.output, "A\x9B"));
    EXPECT_TRUE(savedFile().starts_with("A???z\r\n"));
}

TEST_F(Talven, NamesTypedOnAGbkTerminalAreSavedInGbk) {
    const std::vector<std::string> environment = gbkLocale();
    ASSERT_FALSE(environment.empty());
    const TalvenRun run = runTalven("1\n\xD3\xC2\xD5\xDF\n5\n1\n0\n3\n", here(), {.environment = environment});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(savedFile(), "\xD3\xC2\xD5\xDF\r\n80 80 12 6\r\n0 1 1569325056 0\r\n");
    EXPECT_TRUE(containsText(run.output, gb18030::fromUtf8(HERO_NAME + "勇者\n", CODEC, gb18030::Repertoire::Gbk)));
}

TEST_F(Talven, LoadingWithoutASaveReturnsToTheTitle) {
    const TalvenRun run = runTalven("2\n3\n", here());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(sameText(run.output, CLEAR + TITLE + "未找到存档文件！\n" + CLEAR + TITLE));
}

// The two options of every installed command (the help asked for in any usual way) answer
// without starting the game: no clear, no read. Anything else is an error that names --help.
TEST_F(Talven, AnswersHelpAndVersionAndRefusesOtherArguments) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* output;  // the start of what it writes
        const char* errors;
    } cases[] = {
        {{"--help"}, 0, "Usage: talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]\n", ""},
        {{"-h"}, 0, "Usage: talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]\n", ""},
        {{"/?"}, 0, "Usage: talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]\n", ""},
        {{"--version"}, 0, "talven " TALVEN_VERSION "\nCopyright (C) 2026 The Talven developers\n"
                           "License MIT: <https://opensource.org/license/mit>\n", ""},
        {{"--verbose"}, 2, "", "talven: unknown argument '--verbose'; see 'talven --help'\n"},
        {{"--help", "extra"}, 2, "", "talven: unknown argument 'extra'; see 'talven --help'\n"},
        {{"3"}, 2, "", "talven: unknown argument '3'; see 'talven --help'\n"},
        {{"--ascii", "--help"}, 2, "", "talven: unknown argument '--help'; see 'talven --help'\n"},
        {{"--screen-reader", "-x"}, 2, "", "talven: unknown argument '-x'; see 'talven --help'\n"},
        {{"--seed"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not ''\n"},
        {{"--seed", "x"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not 'x'\n"},
        {{"--seed", "-1"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not '-1'\n"},
        {{"--seed", "+5"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not '+5'\n"},
        {{"--seed", " 5"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not ' 5'\n"},
        {{"--seed=4294967296"}, 2, "", "talven: the seed must be a whole number from 0 to 4294967295, not "
                                       "'4294967296'\n"},
        {{"--seed", "99999999999999999999"}, 2, "", "talven: the seed must be a whole number from 0 to "
                                                    "4294967295, not '99999999999999999999'\n"},
        {{"--seed", "1", "-x"}, 2, "", "talven: unknown argument '-x'; see 'talven --help'\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        RunOptions options;
        options.arguments = test.arguments;
        const TalvenRun run = runTalven("3\n", here(), options);
        EXPECT_EQ(run.exitStatus, test.status);
        EXPECT_TRUE(run.output.starts_with(test.output)) << run.output;
        EXPECT_EQ(run.errors, test.errors);
        EXPECT_TRUE(lacksText(run.output, "\x1b"));
        EXPECT_EQ(run.inputTaken, 0);
    }
}

// The help and the usage error speak the player's language: the first of LC_ALL, LC_MESSAGES
// and LANG that is set names it, as for any program.
TEST_F(Talven, AnswersInChineseWhereTheLocaleSpeaksChinese) {
    const struct {
        std::vector<std::string> environment;
        bool chinese;
    } cases[] = {
        {{"LANG=zh_CN.UTF-8"}, true},
        {{"LC_MESSAGES=zh_CN.UTF-8", "LANG=en_US.UTF-8"}, true},
        {{"LC_ALL=C.UTF-8", "LANG=zh_CN.UTF-8"}, false},
        {{"LC_ALL=", "LANG=zh_CN.UTF-8"}, true},
        {{}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.environment.empty() ? "no locale" : test.environment.front());
        const TalvenRun help = runTalven("", here(), {.environment = test.environment, .arguments = {"--help"}});
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_TRUE(help.output.starts_with(test.chinese ? "用法：talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]\n"
                                                         : "Usage: talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]\n"));
        std::istringstream lines(help.output);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(displayColumns(line), 80U) << "too wide for an 80-column terminal: " << readableText(line);
        }
        // A screen reader's user hears the way in before anything else.
        EXPECT_TRUE(containsText(help.output.substr(0, help.output.find("\n\n", help.output.find("\n\n") + 2)),
                                 test.chinese ? "使用读屏软件或盲文点显器时，请这样启动：talven --screen-reader"
                                              : "With a screen reader or a braille display, start it as: "
                                                "talven --screen-reader"));
        EXPECT_TRUE(help.output.ends_with(test.chinese ? "更多内容见手册页：man 6 talven\n"
                                                       : "More in the manual page: man 6 talven\n"));
        const TalvenRun wrong = runTalven("", here(), {.environment = test.environment, .arguments = {"-x"}});
        EXPECT_EQ(wrong.exitStatus, 2);
        EXPECT_EQ(wrong.errors, test.chinese ? "talven：未知参数“-x”；请参阅 talven --help\n"
                                             : "talven: unknown argument '-x'; see 'talven --help'\n");
        const TalvenRun badSeed =
            runTalven("", here(), {.environment = test.environment, .arguments = {"--seed", "1e3"}});
        EXPECT_EQ(badSeed.exitStatus, 2);
        EXPECT_EQ(badSeed.errors, test.chinese ? "talven：种子必须是 0 到 4294967295 之间的整数，而不是“1e3”\n"
                                               : "talven: the seed must be a whole number from 0 to 4294967295, "
                                                 "not '1e3'\n");
    }
}

// The options that change the drawing, through a pipe: the same keys play the same game.
TEST_F(Talven, DrawsInAsciiOrForAScreenReaderWhenAsked) {
    const TalvenRun ascii = runTalven("1\nKnight\n3\n0\n0\n3\n", here(), {.arguments = {"--ascii"}});
    EXPECT_EQ(ascii.exitStatus, 0);
    EXPECT_TRUE(containsText(ascii.output, std::string(LOGO_PICTURE.plain)));
    EXPECT_TRUE(lacksText(ascii.output, "█"));
    EXPECT_TRUE(lacksText(ascii.output, "┌"));

    const TalvenRun listened =
        runTalven("1\nKnight\n3\n0\n0\n3\n", here(), {.arguments = {"--ascii", "--screen-reader"}});
    EXPECT_EQ(listened.exitStatus, 0);
    EXPECT_TRUE(lacksText(listened.output, "\x1b")) << "no clear and no cursor movement";
    EXPECT_TRUE(containsText(listened.output, "\n〔图：青岚纪行〕\n【 青 岚 纪 行 】\n"));
    EXPECT_TRUE(containsText(listened.output, "\n探索地图\n"));
    EXPECT_TRUE(lacksText(listened.output, "=="));
    EXPECT_TRUE(listened.output.ends_with(TITLE_PROMPT));
}

// With --saves-folder the game saves in the player's own folder from wherever it was started,
// making the folder (and its parents, for the player alone) when it is missing.
TEST_F(Talven, SavesInThePlayersOwnFolderWhenAsked) {
    const std::filesystem::path started = std::filesystem::path(here()) / "elsewhere";
    std::filesystem::create_directory(started);
    const struct {
        std::vector<std::string> environment;
        std::filesystem::path folder;
    } cases[] = {
        {{"XDG_DATA_HOME=" + here() + "/data", "HOME=" + here()}, std::filesystem::path(here()) / "data/talven"},
        // A relative data folder is no base directory, which leaves the home's.
        {{"XDG_DATA_HOME=relative", "HOME=" + here() + "/home"},
         std::filesystem::path(here()) / "home/.local/share/talven"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.environment.front());
        const RunOptions options = {.environment = test.environment, .arguments = {"--saves-folder"}};
        EXPECT_EQ(runTalven("1\nKnight\n5\n0\n3\n", started.string(), options).exitStatus, 0);
        EXPECT_TRUE(std::filesystem::is_regular_file(test.folder / "save.txt"));
        EXPECT_FALSE(std::filesystem::exists(started / "save.txt"));
        const auto permissions = std::filesystem::status(test.folder.parent_path()).permissions();
        EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        const TalvenRun loaded = runTalven("2\n1\n0\n3\n", here(), options);
        EXPECT_TRUE(containsText(loaded.output, HERO_NAME + "Knight"));
    }
}

// A folder that cannot be made is said at once, before any game, in the player's language.
TEST_F(Talven, RefusesToStartWhenTheSavesFolderCannotBeMade) {
    std::ofstream("file") << "not a folder";
    const struct {
        std::string language;
        const char* errors;
    } cases[] = {
        {"LANG=C.UTF-8", "talven: the saves folder cannot be made or entered\n"},
        {"LANG=zh_CN.UTF-8", "talven：无法创建或进入存档文件夹\n"},
    };
    for (const auto& test : cases) {
        const RunOptions options = {.environment = {test.language, "XDG_DATA_HOME=" + here() + "/file"},
                                    .arguments = {"--saves-folder"}};
        const TalvenRun run = runTalven("1\nKnight\n5\n0\n3\n", here(), options);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors, test.errors);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.inputTaken, 0);
    }
}

// A saves folder that is not the player's alone is refused the same way, saying why.
TEST_F(Talven, SaysWhyASavesFolderIsNotThePlayersAlone) {
    if (geteuid() != 0) GTEST_SKIP() << "folders and links of another user's take root to make";
    constexpr uid_t SOMEONE_ELSE = 65534;
    std::filesystem::create_directories("theirs/talven");
    ASSERT_EQ(chown("theirs/talven", SOMEONE_ELSE, SOMEONE_ELSE), 0);
    std::filesystem::create_directories("mine/talven");
    std::filesystem::create_directory_symlink("mine", "link");
    ASSERT_EQ(lchown("link", SOMEONE_ELSE, SOMEONE_ELSE), 0);
    const struct {
        std::string data;
        std::string language;
        std::string errors;
    } cases[] = {
        {"theirs", "LANG=C.UTF-8", "talven: the saves folder " + here() + "/theirs/talven belongs to another user\n"},
        {"theirs", "LANG=zh_CN.UTF-8", "talven：存档文件夹 " + here() + "/theirs/talven 属于其他用户\n"},
        {"link", "LANG=C.UTF-8",
         "talven: the saves folder " + here() + "/link/talven is reached through another user's link\n"},
        {"link", "LANG=zh_CN.UTF-8",
         "talven：存档文件夹 " + here() + "/link/talven 要经过其他用户建立的链接才能到达\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.data + ", " + test.language);
        const RunOptions options = {.environment = {test.language, "XDG_DATA_HOME=" + here() + "/" + test.data},
                                    .arguments = {"--saves-folder"}};
        const TalvenRun run = runTalven("1\nKnight\n5\n0\n3\n", here(), options);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors, test.errors);
        EXPECT_EQ(run.output, "");
    }
    EXPECT_FALSE(std::filesystem::exists("theirs/talven/save.txt"));
    EXPECT_FALSE(std::filesystem::exists("mine/talven/save.txt"));
}

// Nobody can see a game whose output fails: it stops at once, and says so in its status. A
// thousand fights' worth of input would otherwise keep it busy for many minutes.
TEST_F(Talven, EndsWithAFailureWhenItsOutputFails) {
    std::string input = "1\nKnight\n";
    for (int i = 0; i < 1000; ++i) input += "3\n1\n";
    RunOptions closed;
    closed.closeOutput = true;
    RunOptions full;
    full.outputPath = "/dev/full";
    RunOptions pipeWithoutReader;
    pipeWithoutReader.outputToClosedPipe = true;  // a failed write, not death by SIGPIPE
    for (const RunOptions& options : {closed, full, pipeWithoutReader}) {
        EXPECT_EQ(runTalven(input, here(), options).exitStatus, 1);
    }
}

TEST_F(Talven, AFileSizeLimitFailsTheSaveInSilenceAndPlayGoesOn) {
    std::ofstream("save.txt", std::ios::binary) << "Old\r\n";
    RunOptions options;
    options.fileSizeBytes = 1;
    options.outputPath = "/dev/null";  // a device: the limit holds for files only
    EXPECT_EQ(runTalven("1\nKnight\n5\n0\n3\n", here(), options).exitStatus, 0);
    EXPECT_EQ(readWholeFile("save.txt"), "Old\r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 3u) << "save.txt and the run's input and errors only: no temporary file";
}

// A parent may leave standard input non-blocking; the game must wait for the player all the same.
TEST_F(Talven, WaitsForInputOnANonBlockingPipe) {
    int toGame[2];
    int fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    const pid_t game = fork();
    if (game == 0) {
        fcntl(toGame[0], F_SETFL, O_NONBLOCK);
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        close(toGame[1]);
        close(fromGame[0]);
        char* argv[] = {const_cast<char*>(TALVEN_BINARY), nullptr};
        char* envp[] = {nullptr};
        execve(TALVEN_BINARY, argv, envp);
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    std::string output;
    char chunk[4096];
    // Nothing is typed until the title asks for it, so the game's first read finds no input.
    while (!output.ends_with(TITLE_PROMPT)) {
        const ssize_t received = read(fromGame[0], chunk, sizeof chunk);
        ASSERT_GT(received, 0) << "the game ended at the title: " << output;
        output.append(chunk, static_cast<std::size_t>(received));
    }
    ASSERT_EQ(write(toGame[1], "2\n3\n", 4), 4);
    close(toGame[1]);
    for (ssize_t received; (received = read(fromGame[0], chunk, sizeof chunk)) > 0;) {
        output.append(chunk, static_cast<std::size_t>(received));
    }
    close(fromGame[0]);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(sameText(output, CLEAR + TITLE + "未找到存档文件！\n" + CLEAR + TITLE));
}

// However long a game runs, its screens hand over instead of nesting: a small stack suffices.
TEST_F(Talven, AHundredThousandTransitionsFitInASmallStack) {
    std::string input = "1\nKnight\n";
    for (int i = 0; i < 50'000; ++i) input += "1\n";  // the hero panel and back: two each
    RunOptions options;
    options.stackBytes = std::size_t{256} * 1024;
    options.discardOutput = true;
    EXPECT_EQ(runTalven(input + "0\n3\n", here(), options).exitStatus, 0);
}

}  // namespace

namespace {

// A run recorded as it is played, and played again from its record alone: the same screens, and
// the player's own save untouched.
TEST_F(Talven, RecordsARunAndReplaysItWithNothingTyped) {
    RunOptions recording;
    recording.arguments = {"--seed", "3", "--record", "run.txt", "--transcript", "played.txt"};
    const TalvenRun played = runTalven("1\n小华\n3\n1\n0\n5\n0\n2\n0\n3\n", here(), recording);
    ASSERT_EQ(played.exitStatus, 0) << played.errors;
    const std::string record = readWholeFile("run.txt");
    EXPECT_EQ(record, "talven-run 1 seed=3 1 %E5%B0%8F%E5%8D%8E 3 1 0 5 0 2 0 3\n");
    const std::string playersSave = readWholeFile(SAVE_FILE);

    std::ofstream(SAVE_FILE, std::ios::binary | std::ios::trunc) << "Other\r\n1 1 1 1\r\n0 1 0 0\r\n";
    RunOptions replaying;
    replaying.arguments = {"--replay", "run.txt", "--transcript", "replayed.txt"};
    const TalvenRun replayed = runTalven("", here(), replaying);
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.errors;
    EXPECT_EQ(replayed.inputTaken, 0) << "a replay reads nothing typed";
    EXPECT_TRUE(sameText(readWholeFile("replayed.txt"), readWholeFile("played.txt")));
    EXPECT_TRUE(containsText(replayed.output, "请输入你的角色名：小华\n")) << "the answers show as typed";
    EXPECT_TRUE(containsText(replayed.output, "存档成功！"));
    EXPECT_EQ(readWholeFile(SAVE_FILE), "Other\r\n1 1 1 1\r\n0 1 0 0\r\n") << "the player's save is not the run's";
    EXPECT_THAT(playersSave, StartsWith("\xd0\xa1\xbb\xaa\r\n")) << "the run's save was the player's then";
}

TEST_F(Talven, RefusesARecordItCannotReplayAndStopsOneThatRunsOut) {
    std::ofstream("other-rules.txt") << "talven-run 9 seed=1 1 Knight 3\n";
    std::ofstream("damaged.txt") << "talven-run 1 seed=1 1 Kni%ght 3\n";
    std::ofstream("short.txt") << "talven-run 1 seed=1 1 Knight";
    std::ofstream("misfit.txt") << "talven-run 1 seed=1 2 Knight";
    const struct {
        std::vector<std::string> arguments;
        const char* errors;
    } cases[] = {
        {{"--replay", "other-rules.txt"}, "talven: the record other-rules.txt was played by another version of the game's rules\n"},
        {{"--replay", "damaged.txt"}, "talven: damaged.txt is no record of a run of this game, or a damaged one\n"},
        {{"--replay", "missing.txt"}, "talven: the record missing.txt cannot be read\n"},
        {{"--replay", "short.txt"}, "talven: the record short.txt ran out of answers before its game ended\n"},
        {{"--replay", "misfit.txt"}, "talven: misfit.txt is no record of a run of this game, or a damaged one\n"},
        {{"--replay", "short.txt", "--seed", "4"}, "talven: a replay plays its record's own seed and answers: no --seed or --record with --replay\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments[1]);
        RunOptions options;
        options.arguments = test.arguments;
        const TalvenRun run = runTalven("3\n", here(), options);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.errors.ends_with(test.errors)) << run.errors;  // after the pauses played
        EXPECT_EQ(run.inputTaken, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(SAVE_FILE));
}

}  // namespace
