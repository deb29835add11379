#include "console.h"
#include "disk.h"
#include "navigation.h"
#include "platform.h"
#include "run.h"
#include "run_record.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What the command line answers, in English and in Chinese: the player's language decides. A
// table rather than a message catalogue: two languages, a handful of lines, and no files to
// install beside a game that is one file on Windows.
// The help, apart from the messages: a port without a command line (the page) links none of it.
struct HelpTexts {
    const char* help;
    const char* manualPage;  // the help's last line where the system has manual pages
    const char* readme;      // and where it has the README beside the game instead
};

struct CommandLineTexts {
    const char* unknownArgument;  // %s: the argument
    const char* badSeed;          // %s: what was given
    const char* savesFolderUnusable;
    const char* savesFolderOfAnother;    // %s: the folder
    const char* savesFolderNotWritable;  // %s: the folder
    const char* savesFolderBehindLink;   // %s: the folder
    const char* fileNotWritable;         // %s: the file
    const char* recordUnreadable;        // %s: the record, here and below
    const char* recordDamaged;
    const char* recordOfOtherRules;
    const char* recordRanOut;
    const char* replayAlone;
};

constexpr HelpTexts ENGLISH_HELP = {
    .help = R"(Usage: talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]
              [--record FILE] [--transcript FILE]
       talven --replay FILE [--transcript FILE] [--ascii] [--screen-reader]
       talven -h | --help | --version

With a screen reader or a braille display, start it as: talven --screen-reader

Talven (Qinglan Jixing) is a single-player, text-mode fantasy role-playing game
in Simplified Chinese. Create a hero, travel to one of three areas, watch the
fights play out, gather experience and gold, buy items in the shop, and save
the hero.

Started without options, it opens at its title screen. It saves the hero to
save.txt in the current folder and loads it from there, or in the player's own
folder with --saves-folder.

  --ascii          draw every picture and box in plain ASCII: for a terminal
                   that draws line characters two columns wide (or tmux or GNU
                   screen inside one), where the pictures would lose their shape
  --screen-reader  for a screen reader or a braille display: each picture as
                   its name on one line, no rules, no clearing of the screen and
                   no cursor movement, so the review keeps the whole game
  --saves-folder   save and load in the player's saves folder, made if it is
                   missing, from wherever the game was started: Saved
                   Games\Talven on Windows (the Start menu's shortcut starts it
                   so), $XDG_DATA_HOME/talven or ~/.local/share/talven elsewhere
  --seed N         draw the monsters from seed N (0 to 4294967295) instead of
                   the clock: one seed and the same keys play the same game
                   in every build
  --record FILE    write the run to FILE as it is played: the seed and every
                   answer, on one line that can be shared
  --replay FILE    play the run in FILE again, pauses and all, with nothing
                   typed and the player's own save untouched; a key stops it
  --transcript FILE
                   write every screen to FILE as plain text, in UTF-8
  -h, --help       show this help and exit
  --version        show the version and exit

)",
    .manualPage = "More in the manual page: man 6 talven\n",
    .readme = "More in README.txt, beside talven.exe\n",
};

constexpr CommandLineTexts ENGLISH = {
    .unknownArgument = "talven: unknown argument '%s'; see 'talven --help'\n",
    .badSeed = "talven: the seed must be a whole number from 0 to 4294967295, not '%s'\n",
    .savesFolderUnusable = "talven: the saves folder cannot be made or entered\n",
    .savesFolderOfAnother = "talven: the saves folder %s belongs to another user\n",
    .savesFolderNotWritable = "talven: the saves folder %s cannot be written to\n",
    .savesFolderBehindLink = "talven: the saves folder %s is reached through another user's link\n",
    .fileNotWritable = "talven: %s cannot be written\n",
    .recordUnreadable = "talven: the record %s cannot be read\n",
    .recordDamaged = "talven: %s is no record of a run of this game, or a damaged one\n",
    .recordOfOtherRules = "talven: the record %s was played by another version of the game's rules\n",
    .recordRanOut = "talven: the record %s ran out of answers before its game ended\n",
    .replayAlone = "talven: a replay plays its record's own seed and answers: no --seed or --record with --replay\n",
};

constexpr HelpTexts CHINESE_HELP = {
    .help = R"(用法：talven [--ascii] [--screen-reader] [--saves-folder] [--seed N]
             [--record 文件] [--transcript 文件]
      talven --replay 文件 [--transcript 文件] [--ascii] [--screen-reader]
      talven -h | --help | --version

使用读屏软件或盲文点显器时，请这样启动：talven --screen-reader

青岚纪行（Talven）是一款单人文字奇幻角色扮演游戏，全程简体中文。创建
角色，前往三个区域之一，战斗按回合自动进行，积累经验与金币，在商店购买
物品，并保存角色。

不带选项运行即进入标题画面。存档和读档都使用当前文件夹中的 save.txt，
加上 --saves-folder 则使用玩家自己的存档文件夹。

  --ascii          所有图画和方框都用纯 ASCII 字符绘制：适用于把线条字符
                   显示为两列宽的终端（或在这种终端里运行的 tmux、GNU
                   screen），否则图画会变形
  --screen-reader  供读屏软件和盲文点显器使用：每幅图画只显示为一行名称，
                   没有分隔线，不清屏，也不移动光标，回看时整局游戏都在
  --saves-folder   存档和读档都在玩家的存档文件夹里，不论从哪里启动，文件夹
                   不存在就新建：Windows 上是“保存的游戏”下的 Talven（开始
                   菜单的快捷方式就这样启动），其他系统上是
                   $XDG_DATA_HOME/talven 或 ~/.local/share/talven
  --seed N         用种子 N（0 到 4294967295）而不是时钟来抽取怪物：同一个
                   种子加上同样的按键，在每个版本里都是同一局游戏
  --record 文件    边玩边把这一局写进文件：种子和每一个回答，只有一行，
                   可以分享给别人
  --replay 文件    重放文件里的那一局，停顿照旧，无需输入，也不碰玩家
                   自己的存档；按任意键停止
  --transcript 文件
                   把每个画面以纯文本（UTF-8）写进文件
  -h, --help       显示本帮助并退出
  --version        显示版本并退出

)",
    .manualPage = "更多内容见手册页：man 6 talven\n",
    .readme = "更多内容见 talven.exe 旁边的 README.txt\n",
};

constexpr CommandLineTexts CHINESE = {
    .unknownArgument = "talven：未知参数“%s”；请参阅 talven --help\n",
    .badSeed = "talven：种子必须是 0 到 4294967295 之间的整数，而不是“%s”\n",
    .savesFolderUnusable = "talven：无法创建或进入存档文件夹\n",
    .savesFolderOfAnother = "talven：存档文件夹 %s 属于其他用户\n",
    .savesFolderNotWritable = "talven：无法写入存档文件夹 %s\n",
    .savesFolderBehindLink = "talven：存档文件夹 %s 要经过其他用户建立的链接才能到达\n",
    .fileNotWritable = "talven：无法写入 %s\n",
    .recordUnreadable = "talven：无法读取记录 %s\n",
    .recordDamaged = "talven：%s 不是本游戏的对局记录，或者已经损坏\n",
    .recordOfOtherRules = "talven：记录 %s 是按另一版游戏规则玩的\n",
    .recordRanOut = "talven：记录 %s 里的回答在这一局结束之前就用完了\n",
    .replayAlone = "talven：重放只用记录自己的种子和回答：--replay 不能与 --seed 或 --record 同用\n",
};

// In the GNU form: the name and version, the copyright, the licence, and no warranty.
constexpr const char* VERSION = R"(talven %s
Copyright (C) 2026 The Talven developers
License MIT: <https://opensource.org/license/mit>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";

const CommandLineTexts& playersTexts() { return platform::readsChinese() ? CHINESE : ENGLISH; }

// A text with its one "%s", if it has one, filled in.
std::string formatted(const char* format, const char* argument) {
    const std::string_view text = format;
    const std::size_t at = text.find("%s");
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, at)) + argument + std::string(text.substr(at + 2));
}

// Every way a player asks for help: the GNU one and its short form, and Windows' own.
bool asksForHelp(std::string_view option) { return option == "--help" || option == "-h" || option == "/?"; }

// An argument the game does not take: said in the player's language, with the usage error's
// status.
int refuse(const char* CommandLineTexts::*message, const char* argument, int status = 2) {
    platform::writeMessage(formatted(playersTexts().*message, argument), true);
    return status;
}

// The two options every installed command answers, which touch no console (no clear, no read):
// their answer and its exit status. Nothing when the game is to start.
std::optional<int> answerOptions(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string_view option = argv[1];
    const bool answered = asksForHelp(option) || option == "--version";
    if (!answered) return std::nullopt;
    if (argc > 2) return refuse(&CommandLineTexts::unknownArgument, argv[2]);
    const HelpTexts& texts = platform::readsChinese() ? CHINESE_HELP : ENGLISH_HELP;
    if (asksForHelp(option)) {
        const char* more = platform::hasManualPages() ? texts.manualPage : texts.readme;
        platform::writeMessage(std::string(texts.help) + more, false);
    } else {
        platform::writeMessage(formatted(VERSION, TALVEN_VERSION), false);
    }
    return EXIT_SUCCESS;
}

// The options that change how the game is drawn, and where it saves; the screen reader's wins
// over --ascii, whose plain pictures it does not show. `unknown` is the first other argument, an
// error.
struct StartOptions {
    Presentation presentation = Presentation::AsTheConsoleDraws;
    bool inSavesFolder = false;
    std::optional<std::uint32_t> seed;
    const char* record = nullptr;      // --record's file
    const char* replay = nullptr;      // --replay's
    const char* transcript = nullptr;  // --transcript's
    const char* unknown = nullptr;
    const char* badSeed = nullptr;  // what followed --seed, when it is no seed
};

// The value of an option given as "--name VALUE" or "--name=VALUE", stepping `at` past it; empty
// when nothing follows, nothing when argv[at] is another option.
const char* valueOf(std::string_view name, int argc, char** argv, int& at) {
    const std::string_view option = argv[at];
    if (option == name) return at + 1 < argc ? argv[++at] : "";
    if (option.starts_with(name) && option.substr(name.size()).starts_with('=')) return argv[at] + name.size() + 1;
    return nullptr;
}

StartOptions startOptions(int argc, char** argv) {
    StartOptions options;
    for (int i = 1; i < argc && options.unknown == nullptr && options.badSeed == nullptr; ++i) {
        const std::string_view option = argv[i];
        if (option == "--screen-reader") {
            options.presentation = Presentation::ForScreenReaders;
        } else if (option == "--ascii") {
            if (options.presentation != Presentation::ForScreenReaders) options.presentation = Presentation::Plain;
        } else if (option == "--saves-folder") {
            options.inSavesFolder = true;
        } else if (const char* given = valueOf("--seed", argc, argv, i)) {
            options.seed = plainDecimal(given);
            if (!options.seed) options.badSeed = given;
        } else if (const char* record = valueOf("--record", argc, argv, i)) {
            options.record = record;
        } else if (const char* replay = valueOf("--replay", argc, argv, i)) {
            options.replay = replay;
        } else if (const char* transcript = valueOf("--transcript", argc, argv, i)) {
            options.transcript = transcript;
        } else {
            options.unknown = argv[i];
        }
    }
    return options;
}

// A save nobody could find again is worse than no game: the player asked for the folder. So is a
// save someone else could read, replace or send elsewhere.
const char* CommandLineTexts::*reasonFor(disk::SavesFolderFault fault) {
    switch (fault) {
    case disk::SavesFolderFault::OwnedByAnother: return &CommandLineTexts::savesFolderOfAnother;
    case disk::SavesFolderFault::NotWritable: return &CommandLineTexts::savesFolderNotWritable;
    case disk::SavesFolderFault::BehindAnothersLink: return &CommandLineTexts::savesFolderBehindLink;
    default: return &CommandLineTexts::savesFolderUnusable;
    }
}

// Where the transcript goes: written as the game goes, so that a stopped run keeps its screens.
std::FILE* transcriptFile = nullptr;

void writeTranscript(std::string_view utf8) { disk::appendToRunFile(transcriptFile, utf8); }

// Where the replay's record is kept whole: a long game's record is far shorter.
constexpr std::size_t RECORD_READ_LIMIT = std::size_t{16} * 1024 * 1024;

struct ReplayRead {
    std::optional<Replay> replay;
    int status = EXIT_SUCCESS;  // why there is none
};

ReplayRead replayOf(const char* path) {
    const std::optional<std::string> text = disk::readRegularFile(path, RECORD_READ_LIMIT);
    if (!text) return {std::nullopt, refuse(&CommandLineTexts::recordUnreadable, path)};
    ReadRecord read = readRunRecord(*text);
    if (read.fault == RecordFault::OtherRules) return {std::nullopt, refuse(&CommandLineTexts::recordOfOtherRules, path)};
    if (read.fault != RecordFault::None) return {std::nullopt, refuse(&CommandLineTexts::recordDamaged, path)};
    Replay replay;
    replay.record = std::move(read.record);
    return {std::move(replay), EXIT_SUCCESS};
}

// How a stopped replay ends: a key is the player's choice, the rest the record's fault.
int statusOfStop(ReplayStop stop, const char* path) {
    if (stop == ReplayStop::AnswersRanOut) return refuse(&CommandLineTexts::recordRanOut, path);
    if (stop == ReplayStop::Damaged) return refuse(&CommandLineTexts::recordDamaged, path);
    return EXIT_SUCCESS;
}
// What the end of the game needs, kept beyond main: the page ends its game after main returns.
std::optional<Run> theRun;
const char* replayedFrom = nullptr;
int exitStatus = EXIT_SUCCESS;

void gameEnded(std::optional<Ending> ending) {
    Run& run = *theRun;
    endRecord(run.recorder);
    // A lost fight stays on the screen; a game nobody could see has failed, whatever it did.
    const bool shown = platform::closeConsole(ending == Ending::Defeated);
    const bool written = disk::closeRunFile(run.recorder.file) && disk::closeRunFile(transcriptFile);
    if (run.replay && !ending) {
        exitStatus = statusOfStop(run.replay->stop, replayedFrom);
    } else {
        exitStatus = shown && written ? EXIT_SUCCESS : EXIT_FAILURE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::hasCommandLine()) {
        if (const std::optional<int> status = answerOptions(argc, argv)) return *status;
    }
    const StartOptions options = startOptions(argc, argv);
    if (options.unknown != nullptr) return refuse(&CommandLineTexts::unknownArgument, options.unknown);
    if (options.badSeed != nullptr) return refuse(&CommandLineTexts::badSeed, options.badSeed);
    if (options.replay != nullptr && (options.seed || options.record != nullptr)) {
        return refuse(&CommandLineTexts::replayAlone, "");
    }
    std::optional<Replay> replay;
    if (options.replay != nullptr) {
        ReplayRead read = replayOf(options.replay);
        if (!read.replay) return read.status;
        replay = std::move(read.replay);
    }
    if (options.inSavesFolder) {
        const disk::SavesFolder folder = disk::enterSavesFolder();
        if (folder.fault != disk::SavesFolderFault::None) return refuse(reasonFor(folder.fault), folder.path.c_str(), EXIT_FAILURE);
    }
    Run& run = theRun.emplace();
    run.replay = std::move(replay);
    replayedFrom = options.replay;
    // The page keeps the record of every run, for the player to download.
    run.recorder.keeping = options.record != nullptr || platform::keepsEveryRecord();
    if (options.record != nullptr && (run.recorder.file = disk::createRunFile(options.record)) == nullptr) {
        return refuse(&CommandLineTexts::fileNotWritable, options.record, EXIT_FAILURE);
    }
    if (options.transcript != nullptr) {
        if ((transcriptFile = disk::createRunFile(options.transcript)) == nullptr) {
            return refuse(&CommandLineTexts::fileNotWritable, options.transcript, EXIT_FAILURE);
        }
        transcribeTo(writeTranscript);
    }
    setPresentation(options.presentation);
    platform::openConsole();
    // The clock's seconds, cut to their low 32 bits, unless the player gave the seed or replays.
    const std::uint32_t seed = run.replay ? run.replay->record.seed : options.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    platform::seedRandom(seed);
    startRecord(run.recorder, seed);
    hostRun(run, gameEnded);
    return exitStatus;
}
