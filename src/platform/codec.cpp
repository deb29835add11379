#include "codec.h"

#include "tokens.h"

#include <cstdint>
#include <vector>

namespace codec {

std::string longestPrefixFitting(std::string_view utf8, std::string_view encoding, std::size_t limit) {
    if (fromUtf8(utf8, encoding).size() <= limit) return std::string(utf8);
    // Where each character ends; a stray byte counts as a character of its own, as the codecs
    // turn it into one "?".
    std::vector<std::uint32_t> ends;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8CharacterLength(utf8.substr(at));
        at += length == 0 ? 1 : length;
        ends.push_back(static_cast<std::uint32_t>(at));
    }
    // The most characters that fit: `fitting` of them do, `tooMany` do not.
    std::size_t fitting = 0;
    std::size_t tooMany = ends.size();
    while (tooMany - fitting > 1) {
        const std::size_t count = fitting + (tooMany - fitting) / 2;
        if (fromUtf8(utf8.substr(0, ends[count - 1]), encoding).size() <= limit) {
            fitting = count;
        } else {
            tooMany = count;
        }
    }
    return std::string(utf8.substr(0, fitting == 0 ? 0 : ends[fitting - 1]));
}

}  // namespace codec
