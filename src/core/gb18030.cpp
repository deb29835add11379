/*
 * Converts text between UTF-8 and GB18030 or its GBK part by turning each code into a running
 * index and back, so only the irregular mappings need tables. Encoding goes from fromUtf8 through
 * appendCode, which tries one byte, then two, then four; decoding goes from toUtf8 through
 * decodeFirst. Both read a Tables that unfoldTables must have built beforehand and never change
 * it. For typed bytes, typedCodeLength finds where codes end, and takeWholeCodes converts the
 * finished ones and leaves the rest for the next call.
 */
#include "gb18030.h"

#include "gb18030_tables.h"
#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace gb18030 {
namespace {

// A four-byte code is b1 b2 b3 b4 with b1 and b3 in 81 to FE and b2 and b4 in 30 to 39; its
// index counts them in order from 81 30 81 30. The BMP's codes come first; the planes above
// start at 90 30 81 30 and follow the code points one to one up to U+10FFFF at E3 32 9A 35.
constexpr std::uint32_t FIRST_INDEX_BEYOND_BMP = 189'000;
constexpr std::uint32_t LAST_INDEX_BEYOND_BMP = FIRST_INDEX_BEYOND_BMP + 0xFFFFF;
constexpr char32_t FIRST_BEYOND_BMP = 0x10000;

bool isLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isFourByteDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }
// These ranges leave out 7F and share nothing with the digits 30 to 39, so the second byte alone
// tells a two-byte code from a four-byte one.
bool isTwoByteTrail(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// Each lead byte has 190 trails: 63 from 40 to 7E, then 127 from 80 to FE. Index 253 is lead 1,
// trail 63, which skips 7F and gives 82 80.
void appendTwoByteCode(std::string& bytes, std::size_t index) {
    const std::size_t trail = index % 190;
    bytes += static_cast<char>(0x81 + index / 190);
    bytes += static_cast<char>(trail < 0x3F ? 0x40 + trail : 0x80 + trail - 0x3F);
}

// The bytes are digits of a mixed-radix number, with 10, 126 and 10 values below the first. Index
// 189000 gives 15, 0, 0, 0, so 90 30 81 30.
void appendFourByteCode(std::string& bytes, std::uint32_t index) {
    bytes += static_cast<char>(0x81 + index / 12600);
    bytes += static_cast<char>(0x30 + index / 1260 % 10);
    bytes += static_cast<char>(0x81 + index / 10 % 126);
    bytes += static_cast<char>(0x30 + index % 10);
}

// Runs follow each other without gaps in the index, so one ends where the next begins; the last
// has no successor and ends at the count of codes.
std::uint32_t runLength(std::size_t run) {
    const std::uint32_t end =
        run + 1 < FOUR_BYTE_RUNS ? FOUR_BYTE_BMP_RUNS[run + 1].firstIndex : FOUR_BYTE_BMP_CODES;
    return end - FOUR_BYTE_BMP_RUNS[run].firstIndex;
}

std::optional<std::uint32_t> fourByteIndexOfBmp(char32_t character) {
    for (std::size_t run = 0; run < FOUR_BYTE_RUNS; ++run) {
        const char32_t first = FOUR_BYTE_BMP_RUNS[run].firstCharacter;
        if (character >= first && character - first < runLength(run)) {
            return FOUR_BYTE_BMP_RUNS[run].firstIndex + (character - first);
        }
    }
    return std::nullopt;
}

// The index must be below FOUR_BYTE_BMP_CODES and the runs sorted by firstIndex. The search finds
// the first run starting past the index, so the one before it holds the index.
char32_t bmpCharacterOfFourByteIndex(std::uint32_t index) {
    const auto after = std::upper_bound(
        FOUR_BYTE_BMP_RUNS.begin(), FOUR_BYTE_BMP_RUNS.end(), index,
        [](std::uint32_t wanted, const FourByteRun& run) { return wanted < run.firstIndex; });
    const FourByteRun& run = *(after - 1);
    return run.firstCharacter + (index - run.firstIndex);
}

// False when the character has no code in the repertoire.
bool appendCode(std::string& bytes, char32_t character, const Tables& tables, Repertoire repertoire) {
    if (character < 0x80) {
        bytes += static_cast<char>(character);
        return true;
    }
    if (character < FIRST_BEYOND_BMP) {
        // The table stores index + 1 so that 0 can mean no code, hence the 1 taken off before
        // encoding.
        if (const std::uint16_t code = tables.codeOfBmpCharacter[character]; code != 0) {
            appendTwoByteCode(bytes, code - 1U);
            return true;
        }
    } else {
        for (const TwoByteBeyondBmp& code : TWO_BYTE_BEYOND_BMP_CODES) {
            if (code.character != character) continue;
            appendTwoByteCode(bytes, code.index);
            return true;
        }
    }
    // Everything below writes four bytes, so GBK has to stop here; fromUtf8 then puts "?" in the
    // character's place.
    if (repertoire == Repertoire::Gbk) return false;
    if (character >= FIRST_BEYOND_BMP) {
        appendFourByteCode(bytes, FIRST_INDEX_BEYOND_BMP + (character - FIRST_BEYOND_BMP));
        return true;
    }
    const std::optional<std::uint32_t> index = fourByteIndexOfBmp(character);
    if (index) appendFourByteCode(bytes, *index);
    return index.has_value();
}

struct Decoded {
    char32_t character = 0;
    std::size_t length = 0;  // 0 when the bytes start no code
};

// The bytes must not be empty, as the first is read unchecked.
Decoded decodeFirst(std::string_view bytes, const Tables& tables) {
    const auto byte = [bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (byte(0) < 0x80) return {byte(0), 1};
    if (!isLead(byte(0)) || bytes.size() < 2) return {};
    if (isTwoByteTrail(byte(1))) {
        // Trails above 7F lose one more, closing the gap that 7F leaves: 82 80 gives 190 + 128 -
        // 65 = 253.
        const std::size_t index = (byte(0) - 0x81U) * 190 + byte(1) - (byte(1) < 0x80 ? 0x40U : 0x41U);
        return {tables.characterOfCode[index], 2};
    }
    if (bytes.size() < 4 || !isFourByteDigit(byte(1)) || !isLead(byte(2)) || !isFourByteDigit(byte(3))) {
        return {};
    }
    const std::uint32_t index =
        (((byte(0) - 0x81U) * 10 + (byte(1) - 0x30U)) * 126 + (byte(2) - 0x81U)) * 10 + (byte(3) - 0x30U);
    if (index < FOUR_BYTE_BMP_CODES) return {bmpCharacterOfFourByteIndex(index), 4};
    if (index >= FIRST_INDEX_BEYOND_BMP && index <= LAST_INDEX_BEYOND_BMP) {
        return {FIRST_BEYOND_BMP + (index - FIRST_INDEX_BEYOND_BMP), 4};
    }
    // A well-formed four-byte code can still fall between the BMP's indexes and the planes above,
    // or past U+10FFFF; it counts as no code.
    return {};
}

}  // namespace

std::unique_ptr<const Tables> unfoldTables(const std::array<std::uint16_t, TWO_BYTE_CODES>& deltas) {
    auto unfolded = std::make_unique<Tables>();
    std::uint16_t character = 0;
    for (std::size_t index = 0; index < TWO_BYTE_CODES; ++index) {
        // A delta of 0 marks a code beyond the BMP, given below.
        if (deltas[index] == 0) continue;
        // The sum wraps at 16 bits, so a delta can also step backwards: 4E02 plus FFFE gives 4E00.
        character = static_cast<std::uint16_t>(character + deltas[index]);
        unfolded->characterOfCode[index] = character;
        unfolded->codeOfBmpCharacter[character] = static_cast<std::uint16_t>(index + 1);
    }
    // Only the decoding table gets these, since the other has no entry past FFFF; appendCode scans
    // this short list instead.
    for (const TwoByteBeyondBmp& code : TWO_BYTE_BEYOND_BMP_CODES) {
        unfolded->characterOfCode[code.index] = code.character;
    }
    return unfolded;
}

const Tables& builtInTables() {
    static const std::unique_ptr<const Tables> tables = unfoldTables(TWO_BYTE_DELTAS);
    return *tables;
}

// Checks form only, not whether a character is assigned. Each byte is judged before more are
// awaited, so 81 20 gives 1 at once, while 81 30 81 gives 0 until a fourth byte settles it. The
// bytes must not be empty.
std::size_t typedCodeLength(std::string_view bytes) {
    const auto byte = [bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (byte(0) < 0x80 || !isLead(byte(0))) return 1;
    if (bytes.size() < 2) return 0;
    if (isTwoByteTrail(byte(1))) return 2;
    if (!isFourByteDigit(byte(1))) return 1;
    if (bytes.size() < 3) return 0;
    if (!isLead(byte(2))) return 1;
    if (bytes.size() < 4) return 0;
    return isFourByteDigit(byte(3)) ? 4 : 1;
}

std::string takeWholeCodes(std::string& bytes, const Tables& tables) {
    std::size_t whole = 0;
    while (whole < bytes.size()) {
        const std::size_t length = typedCodeLength(std::string_view(bytes).substr(whole));
        if (length == 0) break;
        whole += length;
    }
    // Converted before the erase, because the view points into the same string. From 41 81 this
    // returns "A" and leaves 81 waiting.
    std::string utf8 = toUtf8(std::string_view(bytes).substr(0, whole), tables);
    bytes.erase(0, whole);
    return utf8;
}

std::string fromUtf8(std::string_view utf8, const Tables& tables, Repertoire repertoire) {
    std::string bytes;
    bytes.reserve(utf8.size());
    forEachCodePoint(utf8, [&](std::optional<char32_t> character) {
        if (!character || !appendCode(bytes, *character, tables, repertoire)) bytes += '?';
    });
    return bytes;
}

// A code cut off at the end becomes "?" here, so input still arriving should go through
// takeWholeCodes. Each round removes at least one byte, which ends the loop on any input.
std::string toUtf8(std::string_view bytes, const Tables& tables) {
    std::string utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    while (!bytes.empty()) {
        const Decoded code = decodeFirst(bytes, tables);
        if (code.length == 0) {
            utf8 += '?';
            bytes.remove_prefix(1);
        } else {
            appendUtf8(utf8, code.character);
            bytes.remove_prefix(code.length);
        }
    }
    return utf8;
}

}  // namespace gb18030
