#include "run.h"

void hostRun(Run& run, void (*ended)(std::optional<Ending> ending)) {
    TypedInput typed;
    if (run.replay) {
        ended(playThrough(run.game, [&run](const Request& request) { return answerFromRecord(*run.replay, request); }));
        return;
    }
    ended(playThrough(run.game, [&run, &typed](const Request& request) -> std::optional<Reply> {
        return answerRecorded(run.recorder, typed, request);
    }));
}
