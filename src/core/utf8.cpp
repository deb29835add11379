/*
 * Converts text between UTF-8 and UTF-16, putting "?" where the input is malformed instead of
 * failing. Both directions go by way of whole code points, since those past U+FFFF take two UTF-16
 * units but four UTF-8 bytes.
 */
#include "utf8.h"


namespace {

constexpr char16_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char16_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char16_t PAST_SURROGATES = 0xE000;

}  // namespace

void appendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [&text](char32_t value) { text += static_cast<char>(value); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+5C0F splits into 5, 30 and 0F (hex), which gives E5 B0 8F.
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
    utf16.reserve(utf8.size());
    forEachCodePoint(utf8, [&utf16](std::optional<char32_t> codePoint) {
        if (!codePoint) {
            utf16 += u'?';
        } else if (*codePoint < 0x10000) {
            utf16 += static_cast<char16_t>(*codePoint);
        } else {
            // U+1F600 leaves F600, whose upper ten bits are 3D and lower ten 200: the pair D83D
            // DE00.
            const char32_t beyond = *codePoint - 0x10000;
            utf16 += static_cast<char16_t>(FIRST_HIGH_SURROGATE + (beyond >> 10));
            utf16 += static_cast<char16_t>(FIRST_LOW_SURROGATE + (beyond & 0x3FF));
        }
    });
    return utf16;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    // Three bytes a unit is the most needed: a pair takes four for its two units.
    utf8.reserve(utf16.size() * 3);
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        if (unit < FIRST_HIGH_SURROGATE || unit >= PAST_SURROGATES) {
            appendUtf8(utf8, unit);
            continue;
        }
        const bool pairs = unit < FIRST_LOW_SURROGATE && at + 1 < utf16.size() &&
                           utf16[at + 1] >= FIRST_LOW_SURROGATE && utf16[at + 1] < PAST_SURROGATES;
        if (!pairs) {
            // Only the lone surrogate is replaced; the unit after it is read afresh in the next
            // round.
            utf8 += '?';
            continue;
        }
        // Steps onto the low surrogate, so that the loop does not meet it again as a lone one.
        ++at;
        appendUtf8(utf8, 0x10000 + ((char32_t{unit} - FIRST_HIGH_SURROGATE) << 10) +
                             (utf16[at] - FIRST_LOW_SURROGATE));
    }
    return utf8;
}
