#pragma once

#include "byte_stream.h"
#include "request.h"
#include "tokens.h"

#include <optional>
#include <string>

// The host every console shares: it answers the game's requests with the seam's blocking reads,
// its key wait and its pauses, and the save file through disk.h. The page answers from its
// events instead, reading the answers from its lines as a console does (takeAnswer).

// What the player types, one stream of tokens whatever the prompts: "1 2" answers two of them.
struct TypedChunks {
    const Request* asked = nullptr;
    std::string operator()() const;
};

struct TypedInput {
    ByteStream<TypedChunks> stream;
};

// The reply to `request`: the prompt written and an answer read from `typed`, a key awaited, a
// pause waited, or the save file kept or read.
Reply answerAtConsole(TypedInput& typed, const Request& request);

namespace console_host_detail {

// A number's answer is kept as typed up to this length; past it (leading zeros, say) it is kept
// as the number it reads as, or as a sign alone, which reads as none.
inline constexpr std::size_t NUMBER_KEPT_AS_TYPED = 64;

// The bytes taken from a stream, as they pass.
template <typename Stream>
struct Noting {
    Stream& from;
    std::string taken;
    int peek() { return from.peek(); }
    int take() {
        const int byte = from.take();
        if (byte != END_OF_STREAM && taken.size() <= NUMBER_KEPT_AS_TYPED) taken += static_cast<char>(byte);
        return byte;
    }
};

template <typename Source>
std::string numberTaken(ByteStream<Source>& typed) {
    foldFullWidthDigits(typed.chunk, typed.next);
    Noting<ByteStream<Source>> noting{typed, {}};
    const ScannedNumber number = scanNumber(noting);
    if (!number.inRange) takeToken(noting, 0);  // the rest of it is no answer either
    if (noting.taken.size() <= NUMBER_KEPT_AS_TYPED) return noting.taken;
    return number.inRange ? std::to_string(number.value) : "-";
}

}  // namespace console_host_detail

// The answer a request for a choice or a name takes from `typed`, nothing once the input has
// ended. A choice's is an optional sign and the digits after it, so "12abc" answers 12 and leaves
// "abc" for the next prompt; a token that is no number in range is taken whole. A name's is the
// next word, of which `request.wordBytes` times four bytes are kept.
template <typename Source>
std::optional<std::string> takeAnswer(ByteStream<Source>& typed, const Request& request) {
    if (!reachNextToken(typed)) return std::nullopt;
    if (request.asked == Asked::Choice) return console_host_detail::numberTaken(typed);
    // What is typed past the bound is passed over.
    return takeToken(typed, 4 * request.wordBytes);
}
