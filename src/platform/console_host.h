#pragma once

#include "byte_stream.h"
#include "request.h"

#include <string>

// The host every console shares: it answers the game's requests with the seam's blocking reads,
// its key wait and its pauses, and the save file through disk.h.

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

// The answer a request for a choice or a name takes from `typed`, nothing once the input has
// ended. A choice's is an optional sign and the digits after it, so "12abc" answers 12 and leaves
// "abc" for the next prompt; a token that is no number in range is taken whole. A name's is the
// next word, of which `request.wordBytes` times four bytes are kept.
std::optional<std::string> takeAnswer(ByteStream<TypedChunks>& typed, const Request& request);
