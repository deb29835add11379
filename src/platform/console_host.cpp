#include "console_host.h"

#include "disk.h"
#include "platform.h"
#include "save_file.h"
#include "tokens.h"

namespace {

// A number's answer is kept as typed up to this length; past it (leading zeros, say) it is kept
// as the number it reads as, or as a sign alone, which reads as none.
constexpr std::size_t NUMBER_KEPT_AS_TYPED = 64;

// The bytes taken from a stream, as they pass.
struct Noting {
    ByteStream<TypedChunks>& from;
    std::string taken;
    int peek() { return from.peek(); }
    int take() {
        const int byte = from.take();
        if (byte != END_OF_STREAM && taken.size() <= NUMBER_KEPT_AS_TYPED) taken += static_cast<char>(byte);
        return byte;
    }
};

std::string numberTaken(ByteStream<TypedChunks>& typed) {
    foldFullWidthDigits(typed.chunk, typed.next);
    Noting noting{typed, {}};
    const ScannedNumber number = scanNumber(noting);
    if (!number.inRange) takeToken(noting, 0);  // the rest of it is no answer either
    if (noting.taken.size() <= NUMBER_KEPT_AS_TYPED) return noting.taken;
    return number.inRange ? std::to_string(number.value) : "-";
}

}  // namespace

std::string TypedChunks::operator()() const { return platform::readChunk(*asked); }

std::optional<std::string> takeAnswer(ByteStream<TypedChunks>& typed, const Request& request) {
    typed.source.asked = &request;
    if (!reachNextToken(typed)) return std::nullopt;
    if (request.asked == Asked::Choice) return numberTaken(typed);
    // What is typed past the bound is passed over.
    return takeToken(typed, 4 * request.wordBytes);
}

Reply answerAtConsole(TypedInput& typed, const Request& request) {
    Reply reply;
    switch (request.asked) {
    case Asked::Choice:
    case Asked::Name:
        platform::writePrompt(request);
        reply.text = takeAnswer(typed.stream, request);
        break;
    case Asked::Key: platform::waitForKey(request.text); break;
    case Asked::Pause: platform::pauseFor(request.milliseconds); break;
    case Asked::Save: reply.saved = disk::replaceFile(SAVE_FILE, request.text); break;
    case Asked::Load: reply.text = disk::readRegularFile(SAVE_FILE, SAVE_READ_LIMIT); break;
    case Asked::Tables: (void)disk::codecTables(); break;
    }
    return reply;
}
