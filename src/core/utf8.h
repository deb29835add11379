#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The program's text is UTF-8; what comes from outside (typing, a save file) may not be.

namespace utf8_detail {

// Well-formed UTF-8 (RFC 3629): the lead bytes of each length, and the range of the byte after
// the lead, narrower than 80 to BF where that keeps out overlong forms, surrogates and code
// points past U+10FFFF.
struct Utf8Form {
    unsigned char firstLead, lastLead, lowestSecond, highestSecond;
    std::size_t length;
};
inline constexpr std::array<Utf8Form, 7> UTF8_FORMS = {{
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF4, 0x80, 0xBF, 4},  // F4 is narrowed below
}};

constexpr bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace utf8_detail

// The length of the well-formed UTF-8 character that `text` starts with, or 0 when it starts
// with none (a stray byte, an overlong or cut-off sequence, a surrogate). Usable while the game
// is compiled too, for the pictures.
constexpr std::size_t utf8CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    for (const utf8_detail::Utf8Form& form : utf8_detail::UTF8_FORMS) {
        if (lead < form.firstLead || lead > form.lastLead) continue;
        if (text.size() < form.length) return 0;
        const auto second = static_cast<unsigned char>(text[1]);
        const unsigned char highest = lead == 0xF4 ? 0x8F : form.highestSecond;
        if (second < form.lowestSecond || second > highest) return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            if (!utf8_detail::isContinuation(static_cast<unsigned char>(text[i]))) return 0;
        }
        return form.length;
    }
    return 0;
}

// The code point of a well-formed character, as utf8CharacterLength measured it.
constexpr char32_t utf8CodePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    // The lead keeps 7 - length bits; each continuation byte adds six.
    char32_t codePoint = lead & (0x7F >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    return codePoint;
}

void appendUtf8(std::string& text, char32_t codePoint);

// Each byte that starts no well-formed character is one unconvertible character of its own,
// shown as one "?": a name, the codecs and the line editor all count it so.
inline std::size_t utf8UnitLength(std::string_view text) {
    const std::size_t length = utf8CharacterLength(text);
    return length == 0 ? 1 : length;
}

// Calls `visit` with each character's code point in turn, or with nothing for a stray byte.
template <typename Visit>
void forEachCodePoint(std::string_view utf8, Visit visit) {
    while (!utf8.empty()) {
        const std::size_t length = utf8CharacterLength(utf8);
        if (length == 0) {
            visit(std::optional<char32_t>());
        } else {
            visit(std::optional<char32_t>(utf8CodePoint(utf8.substr(0, length))));
        }
        utf8.remove_prefix(utf8UnitLength(utf8));
    }
}

// The Windows console speaks UTF-16. What cannot be converted (bytes that are no UTF-8, a lone
// surrogate) becomes "?".
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
