#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Bytes read one at a time from chunks that arrive one after another: the player's typing from
// the console, or a save file's bytes all in one chunk. The stream owns the buffer; the source
// only says what comes next.
struct ByteStream {
    static constexpr int END = -1;

    // Gives the next chunk, waiting for it if need be; an empty chunk ends the stream. Without a
    // source the stream holds only what it was made with.
    using ChunkSource = std::string (*)();

    ChunkSource source = nullptr;
    std::string chunk;
    std::size_t next = 0;
    bool ended = false;

    explicit ByteStream(ChunkSource from) : source(from) {}
    explicit ByteStream(std::string whole) : chunk(std::move(whole)) {}

    // The next byte without taking it, or END once the stream has ended.
    int peek() {
        if (next == chunk.size() && !refill()) return END;
        return static_cast<unsigned char>(chunk[next]);
    }

    int take() {
        const int byte = peek();
        if (byte != END) ++next;
        return byte;
    }

    bool atEnd() { return peek() == END; }

private:
    bool refill() {
        if (ended || source == nullptr) return false;
        chunk = source();
        next = 0;
        ended = chunk.empty();
        return !ended;
    }
};
