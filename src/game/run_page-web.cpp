// The run on the page: each request handed to the page, which answers from its events through
// the exports below; the game goes on from there, and nothing ever waits in it. The answers are
// read from the lines the page hands over as a console reads them, so a line may answer several
// prompts, and what the page need not be asked (an answer already typed, the codec's tables
// already fetched) is answered at once. A replay answers from its record, the page timing its
// waits; the page keeps the run's record and transcript for the player to download.
#include "run.h"

#include "console.h"
#include "console_host.h"
#include "page_bytes.h"
#include "page_seam-web.h"
#include "platform.h"
#include "save_file.h"

#include <emscripten.h>

#include <cstring>
#include <utility>

namespace {

Run* run = nullptr;
void (*whenEnded)(std::optional<Ending>) = nullptr;

// The run's screens as plain text, for 下载文字记录.
std::string transcript;
void keepTranscript(std::string_view utf8) { transcript += utf8; }

// A replayed answer that waits for its time to pass before it is shown and handed over.
std::optional<ReplayedAnswer> replaying;

// Once the run has ended (or its replay was stopped), a reply still on its way is for nothing.
bool over = false;

void end(std::optional<Ending> ending) {
    over = true;
    whenEnded(ending);
}

// What the page has typed and no prompt has taken yet.
std::string typed;

// Every line the page hands over ends with its line end, so the first word in it is whole.
bool holdsAnAnswer() { return typed.find_first_not_of(" \t\n\v\f\r") != std::string::npos; }

bool tablesToFetch(const Request& request) { return request.asked == Asked::Tables && !page::codecDeltasAtHand(); }

std::optional<Reply> replayedAtOnce(const Request& request) {
    if (tablesToFetch(request)) return std::nullopt;
    ReplayedAnswer answer = answerFromRecord(*run->replay, request);
    if (!answer.reply) return std::nullopt;
    if (answer.wait > 0) {
        replaying = std::move(answer);
        return std::nullopt;
    }
    if (!answer.shownAfter.empty()) platform::writeLines(answer.shownAfter);
    return answer.reply;
}

std::optional<Reply> answeredAtOnce(const Request& request) {
    if (run->replay) return replayedAtOnce(request);
    Reply reply;
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name: {
        if (!holdsAnAnswer()) return std::nullopt;
        BytesInMemory line = streamOf(typed);
        reply.text = takeAnswer(line, request);
        typed.erase(0, line.next);
        return reply;
    }
    case Asked::Tables:
        if (page::codecDeltasAtHand()) return reply;
        return std::nullopt;
    default: return std::nullopt;
    }
}

void askThePage(const Request& request) {
    if (replaying) {
        page::pause(replaying->wait);
        return;
    }
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name: page::askForLine(request); break;
    case Asked::Key: page::askForKey(); break;
    case Asked::Pause: page::pause(request.milliseconds); break;
    case Asked::Save: page::storeFile(SAVE_FILE, request.text); break;
    case Asked::Load: page::loadFile(SAVE_FILE, SAVE_READ_LIMIT); break;
    case Asked::Tables: page::fetchTable("gb18030", page::codecDeltas(), page::codecDeltasSize()); break;
    }
}

// The prompt, or the key wait's request, shows once, however many lines its answer waits for.
void showWhatIsAsked(const Request& request) {
    if (request.asked == Asked::Choice || request.asked == Asked::Name || request.asked == Asked::Key) {
        platform::writePrompt(request);
    }
}

void handOver(Reply reply) {
    noteReply(run->recorder, exchange.request, reply);
    exchange.reply = std::move(reply);
    exchange.next = exchange.waiting;
    runUntilAsked();
    if (!run->game.handle.done()) showWhatIsAsked(exchange.request);
}

// Goes on until the page must be asked, or the game has ended, or its replay has stopped.
void playOn() {
    while (!run->game.handle.done()) {
        std::optional<Reply> reply = answeredAtOnce(exchange.request);
        if (run->replay && run->replay->stop != ReplayStop::None) {
            end(std::nullopt);
            return;
        }
        if (!reply) {
            askThePage(exchange.request);
            return;
        }
        handOver(std::move(*reply));
    }
    end(run->game.handle.promise().take());
}

void replied(Reply reply) {
    if (over) return;
    handOver(std::move(reply));
    playOn();
}

}  // namespace

void hostRun(Run& played, void (*ended)(std::optional<Ending> ending)) {
    run = &played;
    whenEnded = ended;
    over = false;
    replaying.reset();
    typed.clear();
    transcript.clear();
    transcribeTo(keepTranscript);
    exchange.next = played.game.handle;
    runUntilAsked();
    if (!played.game.handle.done()) showWhatIsAsked(exchange.request);
    playOn();
}

// The page's replies, each to the request it was asked.
extern "C" {

EMSCRIPTEN_KEEPALIVE void talvenTyped(char* line) {
    typed += takePageBytes(line, static_cast<int>(std::strlen(line)));
    if (!over) playOn();
}

EMSCRIPTEN_KEEPALIVE void talvenResumed() {
    if (over) return;
    if (replaying) {
        ReplayedAnswer answer = *std::exchange(replaying, std::nullopt);
        if (!answer.shownAfter.empty()) platform::writeLines(answer.shownAfter);
        replied(std::move(*answer.reply));
        return;
    }
    if (exchange.request.asked == Asked::Key) platform::writeLines("\n");
    replied({});
}

EMSCRIPTEN_KEEPALIVE void talvenStored(int stored) {
    Reply reply;
    reply.saved = stored != 0;
    replied(std::move(reply));
}

EMSCRIPTEN_KEEPALIVE void talvenLoaded(char* bytes, int size) {
    Reply reply;
    if (bytes != nullptr) reply.text = takePageBytes(bytes, size);
    replied(std::move(reply));
}

EMSCRIPTEN_KEEPALIVE void talvenTableFetched() {
    page::codecDeltasFetched();
    replied({});
}

// A key or a tap stops a replay where it is, as at a console.
EMSCRIPTEN_KEEPALIVE void talvenStopReplay() {
    if (over || !run->replay) return;
    run->replay->stop = ReplayStop::KeyStruck;
    replaying.reset();
    end(std::nullopt);
}

// The run's record so far, for 下载记录, and its transcript, for 下载文字记录.
EMSCRIPTEN_KEEPALIVE const char* talvenRecord() { return run == nullptr ? "" : run->recorder.text.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* talvenTranscript() { return transcript.c_str(); }

}  // extern "C"
