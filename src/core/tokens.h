#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "byte_stream.h"

// Console input and the save file are both runs of tokens parted by this white space.
inline bool isWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// Skips to the start of the next token; false when the stream ends first.
bool reachNextToken(ByteStream& in);

// Takes the bytes up to the next white space or the end.
std::string takeToken(ByteStream& in);

// What an optional sign followed by decimal digits gave, read as far as the digits go.
struct ScannedNumber {
    bool hasDigits = false;
    bool inRange = false;
    std::int32_t value = 0;  // the nearest bound when out of range
};

// Reading stops before the first byte that is not a digit.
ScannedNumber scanNumber(ByteStream& in);

// A name comes from the keyboard or from someone's save file, and goes to the screen: each
// control character in it (C0 but the white space that ends a token, DEL, and C1, which UTF-8
// writes as C2 80 to C2 9F) becomes "?", so no name can drive the terminal.
std::string withoutControlCharacters(std::string_view utf8Name);
