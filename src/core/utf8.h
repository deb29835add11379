#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The program's text is UTF-8; what comes from outside (typing, a save file) may not be.

// The length of the well-formed UTF-8 character that `text` starts with, or 0 when it starts
// with none (a stray byte, an overlong or cut-off sequence, a surrogate).
std::size_t utf8CharacterLength(std::string_view text);

// The code point of a well-formed character, as utf8CharacterLength measured it.
char32_t utf8CodePoint(std::string_view character);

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
