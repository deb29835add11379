#pragma once

#include <cstddef>
#include <string>
#include <utility>

inline constexpr int END_OF_STREAM = -1;

// Bytes read one at a time from chunks that arrive one after another: the player's typing from
// the console, or a save file's bytes all in one chunk. The stream owns the buffer; `Source` only
// gives the next chunk, waiting for it if need be, and an empty chunk ends the stream. The source
// is a type rather than a function pointer so that its call is a direct one: the browser build
// can then suspend the game inside it.
template <typename Source>
struct ByteStream {
    Source source{};
    std::string chunk;
    std::size_t next = 0;
    bool ended = false;

    // The next byte without taking it, or END_OF_STREAM once the stream has ended.
    int peek() {
        if (next == chunk.size() && !refill()) return END_OF_STREAM;
        return static_cast<unsigned char>(chunk[next]);
    }

    int take() {
        const int byte = peek();
        if (byte != END_OF_STREAM) ++next;
        return byte;
    }

    bool atEnd() { return peek() == END_OF_STREAM; }

    bool refill() {
        if (ended) return false;
        chunk = source();
        next = 0;
        ended = chunk.empty();
        return !ended;
    }
};

// A source with nothing to add: the stream holds only the chunk it was made with.
struct NoMoreChunks {
    std::string operator()() const { return {}; }
};

using BytesInMemory = ByteStream<NoMoreChunks>;

inline BytesInMemory streamOf(std::string bytes) {
    return BytesInMemory{.chunk = std::move(bytes)};
}
