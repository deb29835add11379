#pragma once

#include "navigation.h"
#include "run_hosts.h"

#include <optional>

// One run of the game with what its host keeps of it: the record, if one is kept, and the record
// it replays, if it replays one.
struct Run {
    Step<Ending> game = playGame();
    RunRecorder recorder;
    std::optional<Replay> replay;
};

// Plays the run with this build's host and hands `ended` how it ended (nothing when its host
// stopped it first). A console answers each request as it comes and returns once the game has
// ended; the page answers from its events, after this has returned.
void hostRun(Run& run, void (*ended)(std::optional<Ending> ending));
