/*
 * Measures, decodes and encodes single UTF-8 characters, and builds the conversions to and from
 * UTF-16 on that. utf8CodePoint checks nothing, so its input must first be measured by
 * utf8CharacterLength; forEachCodePoint keeps that order for utf8ToUtf16. utf16ToUtf8 joins
 * surrogate pairs itself before it hands code points to appendUtf8. Input that cannot be converted
 * yields "?" and the walk goes on, so bad text never ends a conversion early.
 */
#include "utf8.h"

#include <array>

namespace {

// Well-formed UTF-8 (RFC 3629): the lead bytes of each length, and the range of the byte after
// the lead, narrower than 80 to BF where that keeps out overlong forms, surrogates and code
// points past U+10FFFF.
struct Utf8Form {
    unsigned char firstLead, lastLead, lowestSecond, highestSecond;
    std::size_t length;
};
constexpr std::array<Utf8Form, 7> UTF8_FORMS = {{
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF4, 0x80, 0xBF, 4},  // F4 is narrowed below
}};

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

constexpr char16_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char16_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char16_t PAST_SURROGATES = 0xE000;

}  // namespace

std::size_t utf8CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    for (const Utf8Form& form : UTF8_FORMS) {
        if (lead < form.firstLead || lead > form.lastLead) continue;
        if (text.size() < form.length) return 0;
        const auto second = static_cast<unsigned char>(text[1]);
        // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 90 or more is refused
        // after F4.
        const unsigned char highest = lead == 0xF4 ? 0x8F : form.highestSecond;
        if (second < form.lowestSecond || second > highest) return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
        }
        return form.length;
    }
    // Leads 80 to C1 and F5 to FF match no row and end here.
    return 0;
}

char32_t utf8CodePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    // The lead keeps 7 - length bits; each continuation byte adds six.
    char32_t codePoint = lead & (0x7F >> character.size());
    // For E4 BD A0 the lead gives 4, BD makes it 0x13D, and A0 makes it U+4F60.
    for (std::size_t i = 1; i < character.size(); ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    return codePoint;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [&text](char32_t value) { text += static_cast<char>(value); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    // Enough room: no character has more UTF-16 units than UTF-8 bytes, and a stray byte becomes
    // one unit.
    utf16.reserve(utf8.size());
    forEachCodePoint(utf8, [&utf16](std::optional<char32_t> codePoint) {
        if (!codePoint) {
            utf16 += u'?';
        } else if (*codePoint < 0x10000) {
            utf16 += static_cast<char16_t>(*codePoint);
        } else {
            // U+1F600 leaves 0xF600, whose top ten bits give D83D and low ten DE00.
            const char32_t beyond = *codePoint - 0x10000;
            utf16 += static_cast<char16_t>(FIRST_HIGH_SURROGATE + (beyond >> 10));
            utf16 += static_cast<char16_t>(FIRST_LOW_SURROGATE + (beyond & 0x3FF));
        }
    });
    return utf16;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    // A single unit takes at most three bytes, and a pair takes four for its two units.
    utf8.reserve(utf16.size() * 3);
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        if (unit < FIRST_HIGH_SURROGATE || unit >= PAST_SURROGATES) {
            appendUtf8(utf8, unit);
            continue;
        }
        // The bound on `at + 1` comes first, so a high surrogate at the end counts as alone.
        const bool pairs = unit < FIRST_LOW_SURROGATE && at + 1 < utf16.size() &&
                           utf16[at + 1] >= FIRST_LOW_SURROGATE && utf16[at + 1] < PAST_SURROGATES;
        // Only this unit is used up; the next is judged afresh, so D83D 0041 becomes "?A".
        if (!pairs) {
            utf8 += '?';
            continue;
        }
        // Moves onto the low surrogate, which the sum below reads; the loop's own step then passes
        // it.
        ++at;
        appendUtf8(utf8, 0x10000 + ((char32_t{unit} - FIRST_HIGH_SURROGATE) << 10) +
                             (utf16[at] - FIRST_LOW_SURROGATE));
    }
    return utf8;
}
