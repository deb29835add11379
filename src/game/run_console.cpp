// The run at a console: each request answered as it comes, the console waiting for it.
#include "run.h"

#include "disk.h"
#include "platform.h"

std::optional<Reply> replayAtConsole(Replay& replay, const Request& request) {
    // answerFromRecord gives a tables request only an empty reply, so the call is made here for
    // its effect and its result dropped.
    if (request.asked == Asked::Tables) (void)disk::codecTables();
    ReplayedAnswer answer = answerFromRecord(replay, request);
    if (!answer.reply) return std::nullopt;
    if (answer.promptFirst) platform::writePrompt(request);
    // A struck key drops an answer whose event is already stepped past, before its text is shown.
    if (answer.wait > 0 && platform::pauseUnlessKeyStruck(answer.wait)) {
        replay.stop = ReplayStop::KeyStruck;
        return std::nullopt;
    }
    if (!answer.shownAfter.empty()) platform::writeLines(answer.shownAfter);
    return answer.reply;
}

void hostRun(Run& run, void (*ended)(std::optional<Ending> ending)) {
    if (run.replay) {
        ended(playThrough(run.game, [&run](const Request& request) { return replayAtConsole(*run.replay, request); }));
        return;
    }
    // Declared outside the lambda so that one TypedInput serves every request of the run.
    TypedInput typed;
    ended(playThrough(run.game, [&run, &typed](const Request& request) -> std::optional<Reply> {
        return answerRecorded(run.recorder, typed, request);
    }));
}
