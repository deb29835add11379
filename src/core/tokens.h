#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "byte_stream.h"
#include "saturating.h"

// Console input and the save file are both runs of tokens parted by this white space.
inline bool isWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// Skips to the start of the next token; false when the stream ends first.
template <typename Stream>
bool reachNextToken(Stream& in) {
    while (isWhiteSpace(in.peek())) in.take();
    return !in.atEnd();
}

// Takes the bytes up to the next white space or the end, keeping at most `kept` of them: the
// rest of a longer token is passed over, so no token can fill the memory.
template <typename Stream>
std::string takeToken(Stream& in, std::size_t kept = SIZE_MAX) {
    std::string token;
    for (int byte = in.peek(); byte != END_OF_STREAM && !isWhiteSpace(byte); byte = in.peek()) {
        in.take();
        if (token.size() < kept) token += static_cast<char>(byte);
    }
    return token;
}

// An input method in full-width mode types ０ to ９, ＋ and －. In the token that starts at `from`,
// each becomes the ASCII character it stands for, so that it answers as the number it shows.
inline void foldFullWidthDigits(std::string& bytes, std::size_t from) {
    // U+FF0B, U+FF0D and U+FF10 to U+FF19 are EF BC 8B, EF BC 8D and EF BC 90 to EF BC 99.
    for (std::size_t at = from; at < bytes.size() && !isWhiteSpace(bytes[at]); ++at) {
        if (at + 2 >= bytes.size() || bytes.compare(at, 2, "\xEF\xBC") != 0) continue;
        const auto last = static_cast<unsigned char>(bytes[at + 2]);
        char ascii = 0;
        if (last >= 0x90 && last <= 0x99) ascii = static_cast<char>('0' + (last - 0x90));
        if (last == 0x8B) ascii = '+';
        if (last == 0x8D) ascii = '-';
        if (ascii != 0) bytes.replace(at, 3, 1, ascii);
    }
}

// What an optional sign followed by decimal digits gave, read as far as the digits go.
struct ScannedNumber {
    bool hasDigits = false;
    bool inRange = false;
    std::int32_t value = 0;  // the nearest bound when out of range
};

// Reading stops before the first byte that is not a digit.
template <typename Stream>
ScannedNumber scanNumber(Stream& in) {
    const bool negative = in.peek() == '-';
    if (negative || in.peek() == '+') in.take();

    // Digits past the largest magnitude are still taken, but only to learn where they end.
    constexpr std::int64_t beyondRange = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    ScannedNumber scanned;
    for (int byte = in.peek(); byte >= '0' && byte <= '9'; byte = in.peek()) {
        in.take();
        scanned.hasDigits = true;
        if (magnitude < beyondRange) magnitude = magnitude * 10 + (byte - '0');
    }

    const std::int64_t value = negative ? -magnitude : magnitude;
    scanned.value = clampToInt32(value);
    scanned.inRange = scanned.hasDigits && scanned.value == value;
    return scanned;
}
