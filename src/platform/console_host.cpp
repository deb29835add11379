/*
 * Answers one game request at a time with blocking platform and disk calls, and hands the outcome
 * back in a Reply.
 */
#include "console_host.h"

#include "disk.h"
#include "platform.h"
#include "save_file.h"

std::string TypedChunks::operator()() const { return platform::readChunk(*asked); }

Reply answerAtConsole(TypedInput& typed, const Request& request) {
    Reply reply;
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name:
        platform::writePrompt(request);
        // The stream outlives a single request, so its source must point at the current one before
        // takeAnswer reads a chunk; input left from an earlier line can answer without any read.
        typed.stream.source.asked = &request;
        reply.text = takeAnswer(typed.stream, request);
        break;
    case Asked::Key: platform::waitForKey(request.text); break;
    case Asked::Pause: platform::pauseFor(request.milliseconds); break;
    case Asked::Save: reply.saved = disk::replaceFile(SAVE_FILE, request.text); break;
    case Asked::Load: reply.text = disk::readRegularFile(SAVE_FILE, SAVE_READ_LIMIT); break;
    case Asked::Tables: (void)disk::codecTables(); break;
    }
    // Fields the request does not concern keep their defaults.
    return reply;
}
