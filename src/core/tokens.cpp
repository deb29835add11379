#include "tokens.h"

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

bool isControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;  // C1: U+0080 to U+009F
}

}  // namespace

std::size_t utf8CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    for (const Utf8Form& form : UTF8_FORMS) {
        if (lead < form.firstLead || lead > form.lastLead) continue;
        if (text.size() < form.length) return 0;
        const auto second = static_cast<unsigned char>(text[1]);
        const unsigned char highest = lead == 0xF4 ? 0x8F : form.highestSecond;
        if (second < form.lowestSecond || second > highest) return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
        }
        return form.length;
    }
    return 0;
}

std::string printableName(std::string_view utf8Name) {
    std::string shown;
    shown.reserve(utf8Name.size());
    while (!utf8Name.empty()) {
        const std::size_t length = utf8CharacterLength(utf8Name);
        const std::string_view character = utf8Name.substr(0, length == 0 ? 1 : length);
        if (length == 0 || isControl(character)) {
            shown += '?';
        } else {
            shown += character;
        }
        utf8Name.remove_prefix(character.size());
    }
    return shown;
}
