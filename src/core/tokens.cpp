#include "tokens.h"

#include "saturating.h"

#include <limits>

namespace {

bool endsToken(int byte) { return byte == ByteStream::END || isWhiteSpace(byte); }

}  // namespace

bool reachNextToken(ByteStream& in) {
    while (isWhiteSpace(in.peek())) in.take();
    return !in.atEnd();
}

std::string takeToken(ByteStream& in) {
    std::string token;
    while (!endsToken(in.peek())) token += static_cast<char>(in.take());
    return token;
}

ScannedNumber scanNumber(ByteStream& in) {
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

std::string withoutControlCharacters(std::string_view utf8Name) {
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
