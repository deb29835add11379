#pragma once

#include "console_host.h"
#include "request.h"
#include "run_record.h"

#include <cstdio>
#include <optional>
#include <string>

// The hosts a run can have besides the console alone: the console with each answer written to
// a record as it is read, and a record played again.

struct RunRecorder {
    bool keeping = false;
    std::string text;            // the record so far
    std::FILE* file = nullptr;   // where it is written as it grows, if anywhere
    bool savedThisRun = false;   // from then on a load reads what the run saved, not its start
};

// The record's start, once the seed is drawn, and its line end once the game has ended.
void startRecord(RunRecorder& recorder, std::uint32_t seed);
void endRecord(RunRecorder& recorder);

// What the record needs of a reply, written at once, so that a run stopped anywhere keeps its
// record up to there.
void noteReply(RunRecorder& recorder, const Request& request, const Reply& reply);

// The console's reply, noted.
Reply answerRecorded(RunRecorder& recorder, TypedInput& typed, const Request& request);

// Why a replay stopped before its game ended.
enum class ReplayStop { None, KeyStruck, AnswersRanOut, Damaged };

struct Replay {
    RunRecord record;
    std::size_t next = 0;              // the record's next event
    std::optional<std::string> saved;  // what the run has saved, kept apart from the player's
    ReplayStop stop = ReplayStop::None;
};

// What a replay does for a request, as a player would have seen it: the prompt shown, a wait (the
// pause itself, or the time an answer took to type) that a key may end, what was typed shown,
// then the reply from the record. A replay reads and writes no file: its save is the record's.
struct ReplayedAnswer {
    std::optional<Reply> reply;  // nothing: the replay stops here, for `Replay::stop`
    bool promptFirst = false;
    int wait = 0;  // milliseconds
    std::string shownAfter;
};
ReplayedAnswer answerFromRecord(Replay& replay, const Request& request);

// The same at a console, which waits and shows each at once; nothing once the replay stops.
std::optional<Reply> replayAtConsole(Replay& replay, const Request& request);
