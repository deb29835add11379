#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "saturating.h"

// Console input and the save file are both runs of tokens parted by this white space.
inline bool isWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// What an optional sign followed by decimal digits gave, read as far as the digits go.
struct ScannedNumber {
    bool hasDigits = false;
    bool inRange = false;
    std::int32_t value = 0;  // the nearest bound when out of range
};

// `source` offers peek() and take(), each giving the next byte as an int or a negative value at
// the end. Reading stops before the first byte that is not a digit.
template <typename Source>
ScannedNumber scanNumber(Source& source) {
    const bool negative = source.peek() == '-';
    if (negative || source.peek() == '+') source.take();

    // Digits past the largest magnitude are still taken, but only to learn where they end.
    constexpr std::int64_t beyondRange = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    ScannedNumber scanned;
    for (int byte = source.peek(); byte >= '0' && byte <= '9'; byte = source.peek()) {
        source.take();
        scanned.hasDigits = true;
        if (magnitude < beyondRange) magnitude = magnitude * 10 + (byte - '0');
    }

    const std::int64_t value = negative ? -magnitude : magnitude;
    scanned.value = clampToInt32(value);
    scanned.inRange = scanned.hasDigits && scanned.value == value;
    return scanned;
}

// A name comes from the keyboard or from someone's save file, and goes to the screen: each
// control character in it (C0 but the white space that ends a token, DEL, and C1, which UTF-8
// writes as C2 80 to C2 9F) becomes "?", so no name can drive the terminal.
inline std::string withoutControlCharacters(std::string_view utf8Name) {
    std::string shown;
    shown.reserve(utf8Name.size());
    for (std::size_t i = 0; i < utf8Name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8Name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8Name.size() &&
                        static_cast<unsigned char>(utf8Name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8Name[i + 1]) <= 0x9F;
        if (c1) ++i;
        shown += byte < 0x20 || byte == 0x7F || c1 ? '?' : utf8Name[i];
    }
    return shown;
}
