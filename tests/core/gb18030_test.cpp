/*
 * Checks the GB18030 codec against fixed rows of text and bytes. Encoding rows go through
 * `fromUtf8`, decoding rows through `toUtf8`, and the private-use rows that have a code through
 * both in turn, all with the tables bound to `CODEC`. The last test calls no codec: it compares
 * the compiled two-byte table with its binary copy on disk.
 */
#include "gb18030.h"
#include "gb18030_tables.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

using gb18030::Repertoire;

struct Encoding {
    const char* what;
    std::string utf8;
    Repertoire repertoire;
    std::string bytes;
};

// A well-formed character without a code costs one "?", but malformed UTF-8 costs one for each
// byte: C2 80 in GBK gives a single "?", while the surrogate ED A0 80 gives three.
TEST(Gb18030, EncodesEachKindOfCode) {
    // A literal is split after a hex escape where the next letter is itself a hex digit, or the
    // "b" after \xFF would be read as part of the escape.
    const Encoding cases[] = {
        {"empty", "", Repertoire::Gb18030, ""},
        {"ASCII stays", "Knight 80\r\n", Repertoire::Gb18030, "Knight 80\r\n"},
        {"two bytes", "勇者", Repertoire::Gb18030, "\xD3\xC2\xD5\xDF"},
        {"the euro sign's two bytes", "€", Repertoire::Gb18030, "\xA2\xE3"},
        {"four bytes in the BMP", "\xC2\x80", Repertoire::Gb18030, "\x81\x30\x81\x30"},
        {"U+FFFD", "\xEF\xBF\xBD", Repertoire::Gb18030, "\x84\x31\xA4\x37"},
        {"beyond the BMP", "勇😀", Repertoire::Gb18030, "\xD3\xC2\x94\x39\xFC\x36"},
        {"the last code point", "\xF4\x8F\xBF\xBF", Repertoire::Gb18030, "\xE3\x32\x9A\x35"},
        {"a two-byte code beyond the BMP", "\xF0\xA0\x82\x87", Repertoire::Gb18030, "\xFE\x51"},
        {"GBK keeps two bytes", "勇者", Repertoire::Gbk, "\xD3\xC2\xD5\xDF"},
        {"GBK has no four-byte code", "勇😀\xC2\x80者", Repertoire::Gbk, "\xD3\xC2??\xD5\xDF"},
        {"a byte that is no UTF-8", "a\xFF" "b", Repertoire::Gb18030, "a?b"},
        {"a \"?\" for each byte that is no UTF-8, as in a name", "a\x80\x80\xE8\x80" "b", Repertoire::Gb18030, "a????b"},
        {"UTF-8 cut short at the end", "勇\xE8\x80", Repertoire::Gb18030, "\xD3\xC2??"},
        {"a surrogate written in UTF-8", "\xED\xA0\x80", Repertoire::Gb18030, "???"},
    };
    for (const Encoding& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(gb18030::fromUtf8(test.utf8, CODEC, test.repertoire), test.bytes);
    }
}

// GB18030-2022 gave these private-use characters the four-byte codes that glibc leaves unused;
// six others still have none.
TEST(Gb18030, PrivateUseCharactersKeepTheCodesOf2022) {
    // The first two rows are the ends of a run of ten codes. The last byte counts from 30 to 39
    // and then carries into the third, so U+E796, nine after U+E78D, moves from 84 31 82 36 to 84
    // 31 83 35.
    const Encoding cases[] = {
        {"U+E78D", "\xEE\x9E\x8D", Repertoire::Gb18030, "\x84\x31\x82\x36"},
        {"U+E796", "\xEE\x9E\x96", Repertoire::Gb18030, "\x84\x31\x83\x35"},
        {"U+E81E", "\xEE\xA0\x9E", Repertoire::Gb18030, "\x82\x35\x90\x37"},
        {"U+E864", "\xEE\xA1\xA4", Repertoire::Gb18030, "\x82\x35\x91\x34"},
        {"U+E816 has none", "\xEE\xA0\x96", Repertoire::Gb18030, "?"},
        {"U+FE10 keeps its two bytes", "\xEF\xB8\x90", Repertoire::Gb18030, "\xA6\xD9"},
    };
    for (const Encoding& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(gb18030::fromUtf8(test.utf8, CODEC), test.bytes);
        if (test.bytes != "?") {
            EXPECT_EQ(gb18030::toUtf8(test.bytes, CODEC), test.utf8);
        }
    }
}

struct Decoding {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// A byte that starts no code is one "?", and decoding goes on at the byte after it.
TEST(Gb18030, DecodesWhatItCanAndMarksTheRest) {
    // Digits in the expected text are a failed code's own bytes, read as ASCII after its lead is
    // given up. E3 32 9A 36 is one past the code of U+10FFFF, so E3 and 9A become "?" while 32 and
    // 36 stay as "2" and "6".
    const Decoding cases[] = {
        {"two bytes", "\xD3\xC2\xD5\xDF", "勇者"},
        {"four bytes", "\x94\x39\xFC\x36", "😀"},
        {"0x80 and 0xFF are no lead bytes", "\x80\xFF" "K", "??K"},
        {"a lead at the end", "K\xD3", "K?"},
        {"a trail that is none", "K\xA1\x7F", "K?\x7F"},
        {"a four-byte code cut off", "K\x81\x30", "K?0"},
        {"past the BMP's four-byte codes", "\x84\x31\xA5\x30", "?1?0"},
        {"between the BMP and the planes", "\x85\x30\x81\x30", "?0?0"},
        {"past U+10FFFF", "\xE3\x32\x9A\x36", "?2?6"},
    };
    for (const Decoding& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(gb18030::toUtf8(test.bytes, CODEC), test.utf8);
    }
}

// The page fetches the two-byte table as the binary the table generator writes beside the
// source: both must be the one table, or the page would decode names otherwise than the game.
TEST(Gb18030, ThePagesBinaryIsTheCompiledTwoByteTable) {
    const std::string binary = readWholeFile(TALVEN_TESTS_DIR "/../src/core/gb18030_two_byte_deltas.bin");
    ASSERT_EQ(binary.size(), 2 * gb18030::TWO_BYTE_DELTAS.size())
        << "run tools/make_gb18030_tables.cpp again: it writes both";
    for (std::size_t i = 0; i < gb18030::TWO_BYTE_DELTAS.size(); ++i) {
        // Low byte first: 34 12 is 0x1234. Without the casts a byte of 0x80 or more would be
        // negative where char is signed, and would spoil the bits above it.
        const auto low = static_cast<unsigned char>(binary[2 * i]);
        const auto high = static_cast<unsigned char>(binary[2 * i + 1]);
        ASSERT_EQ(low | (high << 8), gb18030::TWO_BYTE_DELTAS[i]) << "at index " << i;
    }
}

}  // namespace
