/*
 * Turns a run's replies into recorded events, and recorded events back into replies. While
 * playing, startRecord writes the seed, noteReply adds an event for a reply that needs one, and
 * endRecord closes the line. In a replay, answerFromRecord takes what it needs from the event at
 * replay.next, so requests must come in the recorded order. The two sides must agree on which
 * replies leave no event: key waits, pauses, tables, successful saves and the loads after one.
 */
#include "run_hosts.h"

#include "disk.h"
#include "names.h"

namespace {

// How long a replay lets each typed answer and each key wait stand, as a player would take.
constexpr int ANSWER_SHOWN_MILLISECONDS = 500;
constexpr int KEY_WAIT_SHOWN_MILLISECONDS = 1000;

void write(RunRecorder& recorder, const std::string& text) {
    recorder.text += text;
    if (recorder.file != nullptr) disk::appendToRunFile(recorder.file, text);
}

void note(RunRecorder& recorder, const RecordedEvent& event) { write(recorder, recordedEvent(event)); }

// Only looks: the caller steps replay.next once it has accepted the event, so a mismatch leaves it
// in place.
const RecordedEvent* nextEvent(Replay& replay) {
    if (replay.next == replay.record.events.size()) return nullptr;
    return &replay.record.events[replay.next];
}

ReplayedAnswer stopped(Replay& replay, ReplayStop why) {
    replay.stop = why;
    return {};
}

ReplayedAnswer replied(Reply reply) { return {.reply = std::move(reply), .promptFirst = false, .wait = 0, .shownAfter = {}}; }

ReplayedAnswer typedAgain(Replay& replay) {
    const RecordedEvent* event = nextEvent(replay);
    if (event == nullptr) return stopped(replay, ReplayStop::AnswersRanOut);
    ReplayedAnswer answer{.reply = Reply{}, .promptFirst = true, .wait = 0, .shownAfter = {}};
    // The recorded end of input comes back as a reply without text and with no wait.
    if (event->event == RunEvent::InputEnded) {
        ++replay.next;
        return answer;
    }
    if (event->event != RunEvent::Answer) return stopped(replay, ReplayStop::Damaged);
    answer.wait = ANSWER_SHOWN_MILLISECONDS;
    // What is shown passes through printableName, while the reply gets the recorded bytes
    // unchanged.
    answer.shownAfter = printableName(event->bytes) + "\n";
    answer.reply->text = event->bytes;
    ++replay.next;
    return answer;
}

ReplayedAnswer keptApart(Replay& replay, const Request& request) {
    Reply reply;
    const RecordedEvent* event = nextEvent(replay);
    if (event != nullptr && event->event == RunEvent::SaveRefused) {
        ++replay.next;
        return replied(reply);
    }
    replay.saved = request.text;
    reply.saved = true;
    return replied(reply);
}

ReplayedAnswer loadedAgain(Replay& replay) {
    Reply reply;
    // Once the run has saved, noteReply recorded no more loads, so taking an event here would use
    // up one meant for a later request.
    if (replay.saved) {
        reply.text = replay.saved;
        return replied(reply);
    }
    const RecordedEvent* event = nextEvent(replay);
    if (event == nullptr) return stopped(replay, ReplayStop::AnswersRanOut);
    if (event->event == RunEvent::SaveLoaded) {
        reply.text = event->bytes;
    } else if (event->event != RunEvent::NoSaveToLoad) {
        return stopped(replay, ReplayStop::Damaged);
    }
    ++replay.next;
    return replied(reply);
}

}  // namespace

void startRecord(RunRecorder& recorder, std::uint32_t seed) {
    if (recorder.keeping) write(recorder, recordStart(seed));
}

void endRecord(RunRecorder& recorder) {
    if (recorder.keeping) write(recorder, "\n");
}

Reply answerRecorded(RunRecorder& recorder, TypedInput& typed, const Request& request) {
    Reply reply = answerAtConsole(typed, request);
    noteReply(recorder, request, reply);
    return reply;
}

void noteReply(RunRecorder& recorder, const Request& request, const Reply& reply) {
    if (!recorder.keeping) return;
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name:
        if (reply.text) {
            note(recorder, {.event = RunEvent::Answer, .bytes = *reply.text});
        } else {
            note(recorder, {.event = RunEvent::InputEnded, .bytes = {}});
        }
        break;
    case Asked::Save:
        if (!reply.saved) note(recorder, {.event = RunEvent::SaveRefused, .bytes = {}});
        // Stays true once set: after a save that worked, a later refused one does not bring load
        // events back.
        recorder.savedThisRun = recorder.savedThisRun || reply.saved;
        break;
    case Asked::Load:
        if (recorder.savedThisRun) break;
        if (reply.text) {
            note(recorder, {.event = RunEvent::SaveLoaded, .bytes = *reply.text});
        } else {
            note(recorder, {.event = RunEvent::NoSaveToLoad, .bytes = {}});
        }
        break;
    case Asked::Key:
    case Asked::Pause:
    case Asked::Tables: break;
    }
}

ReplayedAnswer answerFromRecord(Replay& replay, const Request& request) {
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name: return typedAgain(replay);
    case Asked::Key:
        return {.reply = Reply{}, .promptFirst = true, .wait = KEY_WAIT_SHOWN_MILLISECONDS, .shownAfter = "\n"};
    case Asked::Pause: return {.reply = Reply{}, .promptFirst = false, .wait = request.milliseconds, .shownAfter = {}};
    case Asked::Save: return keptApart(replay, request);
    case Asked::Load: return loadedAgain(replay);
    case Asked::Tables: return replied(Reply{});
    }
    return replied(Reply{});
}
