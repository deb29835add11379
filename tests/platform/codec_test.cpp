/*
 * Pins down codec's conversions between UTF-8, GBK and GB18030 by comparing exact output bytes.
 * Two tests walk tables of Conversion rows through codec::convert, one for text that converts and
 * one for damaged or unsupported characters; the last checks codec::fromUtf8 with an unknown
 * encoding name.
 */
#include "codec.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Conversion {
    const char* what;
    std::string_view from;
    std::string_view to;
    std::string text;
    std::string expected;
};

TEST(Codec, ConvertsBetweenUtf8AndTheChineseEncodings) {
    // Equal source and target names must pass bytes through unchecked: the last row keeps a stray
    // 0xFF that a real conversion would turn into "?".
    const Conversion cases[] = {
        {"empty", codec::UTF8, "GBK", "", ""},
        {"ASCII stays", codec::UTF8, "GBK", "Knight 80\r\n", "Knight 80\r\n"},
        {"Chinese to GBK", codec::UTF8, "GBK", "勇者", "\xD3\xC2\xD5\xDF"},
        {"GBK's own euro sign", codec::UTF8, "GBK", "€", "\x80"},
        {"GB18030 keeps what GBK lacks", codec::UTF8, codec::GB18030, "勇😀", "\xD3\xC2\x94\x39\xFC\x36"},
        {"GBK back", codec::GB18030, codec::UTF8, "\xD3\xC2\xD5\xDF", "勇者"},
        {"four-byte GB18030 back", codec::GB18030, codec::UTF8, "\x94\x39\xFC\x36", "😀"},
        {"the same encoding", "GBK", "GBK", "\xD3\xC2\xFF", "\xD3\xC2\xFF"},
    };
    for (const Conversion& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(codec::convert(test.text, test.from, test.to), test.expected);
    }
}

// What cannot be converted shows as one "?" a character, and the rest of the text still converts.
TEST(Codec, TurnsWhatItCannotConvertIntoQuestionMarks) {
    // A truncated character counts once however many bytes remain, so E8 80 gives one "?", while
    // two stray FF bytes give two. The literal "a\xFF" "b" is split because \xFFb would read b as
    // another hex digit.
    const Conversion cases[] = {
        {"a character GBK lacks", codec::UTF8, "GBK", "勇😀者", "\xD3\xC2?\xD5\xDF"},
        {"a byte that is no UTF-8", codec::UTF8, "GBK", "a\xFF" "b", "a?b"},
        {"UTF-8 cut short at the end", codec::UTF8, "GBK", "勇\xE8\x80", "\xD3\xC2?"},
        {"bytes that are no GB18030", codec::GB18030, codec::UTF8, "\xFF\xFFK", "??K"},
        {"GBK cut short at the end", codec::GB18030, codec::UTF8, "K\xD3", "K?"},
    };
    for (const Conversion& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(codec::convert(test.text, test.from, test.to), test.expected);
    }
}

TEST(Codec, AnEncodingItDoesNotKnowLeavesTheTextAsItIs) {
    EXPECT_EQ(codec::fromUtf8("勇者", "NO-SUCH-ENCODING"), "勇者");
}

}  // namespace
