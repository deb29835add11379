/*
 * Plays scripted games against a recording console and checks that replaying their records gives
 * the same screens and ending. The record text that playedAndRecorded returns is what replayed
 * parses and feeds back to a new game, and both gather the shown text in one shared string.
 * Between the two steps the tests change what is on disk, so a replay that consulted the disk
 * instead of the record would differ. The last test replays short handwritten records instead.
 */
#include "console.h"
#include "navigation.h"
#include "run_hosts.h"
#include "save_file.h"
#include "support/game_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// keepTranscript is a plain function with no state of its own, so the text gathers here; both
// helpers clear it before a game.
std::string transcript;

void keepTranscript(std::string_view utf8) { transcript += utf8; }

// A game played at the recording console with `input` and `draws`: its record and transcript.
struct Played {
    std::string record;
    std::string transcript;
    std::optional<Ending> ending;
};

Played playedAndRecorded(const std::string& input, const std::deque<std::uint32_t>& draws) {
    startRecording(input, draws);
    transcript.clear();
    transcribeTo(keepTranscript);
    std::FILE* file = std::tmpfile();
    RunRecorder recorder{.keeping = true, .text = {}, .file = file, .savedThisRun = false};
    startRecord(recorder, 1234);
    Step<Ending> game = playGame();
    const std::optional<Ending> ending = playThrough(game, [&recorder](const Request& request) -> std::optional<Reply> {
        return answerRecorded(recorder, recording.typed, request);
    });
    // The position after the last write is the record's length, so it must be taken before the
    // rewind sets it to zero.
    std::string record(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    record.resize(std::fread(record.data(), 1, record.size(), file));
    std::fclose(file);
    // Detached so that output after this game no longer reaches the shared string.
    transcribeTo(nullptr);
    return {record, transcript, ending};
}

struct Replayed {
    std::string transcript;
    std::optional<Ending> ending;
    ReplayStop stop = ReplayStop::None;
};

Replayed replayed(const std::string& record, const std::deque<std::uint32_t>& draws) {
    startRecording("", draws);
    transcript.clear();
    transcribeTo(keepTranscript);
    Replay replay;
    replay.record = readRunRecord(record).record;
    Step<Ending> game = playGame();
    // Captured by reference, because the reason for a stop is read from replay after the game has
    // ended.
    const std::optional<Ending> ending = playThrough(game, [&replay](const Request& request) {
        return replayAtConsole(replay, request);
    });
    transcribeTo(nullptr);
    return {transcript, ending, replay.stop};
}

using RunHosts = GameTest;

// The run's own save, a load of it, and a load of the save it started with, once that is gone.
TEST_F(RunHosts, AReplayShowsTheRunAsPlayedAndKeepsItsSavesApart) {
    const std::string startingSave = "Old\r\n50 50 20 9\r\n0 2 777 1\r\n";
    std::ofstream(SAVE_FILE, std::ios::binary) << startingSave;
    const std::deque<std::uint32_t> draws = {0, 1};
    // Load the old hero, fight twice, save, load again, leave; then quit.
    const Played played = playedAndRecorded("2\n3\n1\n3\n0\n5\n0\n2\n0\n3\n", draws);
    ASSERT_EQ(played.ending, Ending::Quit);
    const std::vector<RecordedEvent> events = readRunRecord(played.record).record.events;
    // Ten typed answers and one SaveLoaded event make 11; the second load adds none.
    ASSERT_EQ(events.size(), 11U) << played.record;
    EXPECT_EQ(events[1], (RecordedEvent{.event = RunEvent::SaveLoaded, .bytes = startingSave}))
        << "the starting save follows the answer that loads it; the second load reads the run's own save";
    EXPECT_THAT(played.transcript, HasSubstr("存档成功！"));
    EXPECT_THAT(played.transcript, HasSubstr("请选择前往的区域：1\n"));

    // With the file gone, the replayed load can get the old hero only from the record, and any
    // file found afterwards was written by the replay.
    std::filesystem::remove(SAVE_FILE);
    const Replayed again = replayed(played.record, draws);
    EXPECT_EQ(again.ending, Ending::Quit);
    EXPECT_TRUE(sameText(again.transcript, played.transcript));
    EXPECT_FALSE(std::filesystem::exists(SAVE_FILE)) << "a replay keeps the run's save apart";
}

TEST_F(RunHosts, ARefusedSaveAndTheEndOfTheInputAreReplayedAsTheyHappened) {
    std::filesystem::create_directory(SAVE_FILE);  // no file can take its name
    const Played played = playedAndRecorded("1\n小华\n5\n", {});
    ASSERT_EQ(played.ending, Ending::InputEnded);
    // The answer 5 asks for the save; the marks after it stand for the refusal and the end of the
    // input.
    EXPECT_TRUE(played.record.ends_with(" 5 ! ~")) << played.record;
    EXPECT_THAT(played.transcript, Not(HasSubstr("存档成功！")));

    // Nothing blocks the name any more, so a replay that really tried to save would show a
    // different transcript.
    std::filesystem::remove(SAVE_FILE);
    const Replayed again = replayed(played.record, {});
    EXPECT_EQ(again.ending, Ending::InputEnded);
    EXPECT_TRUE(sameText(again.transcript, played.transcript));
}

TEST_F(RunHosts, AReplayStopsWhereItsRecordRunsOutOrDoesNotFit) {
    const std::pair<const char*, ReplayStop> cases[] = {
        {"talven-run 1 seed=1 1 Knight", ReplayStop::AnswersRanOut},
        {"talven-run 1 seed=1 2", ReplayStop::AnswersRanOut},        // a load with no save recorded
        {"talven-run 1 seed=1 2 Knight", ReplayStop::Damaged},       // an answer where the save was
        {"talven-run 1 seed=1 @ 3", ReplayStop::Damaged},            // a save where an answer was
        {"talven-run 1 seed=1 1 Knight 0 3", ReplayStop::None},
    };
    for (const auto& [record, stop] : cases) {
        SCOPED_TRACE(record);
        const Replayed again = replayed(record, {});
        EXPECT_EQ(again.stop, stop);
        // A replay that stops early leaves the game unfinished, so it has no ending; only the
        // complete record gives one.
        EXPECT_EQ(again.ending.has_value(), stop == ReplayStop::None);
    }
}

}  // namespace
