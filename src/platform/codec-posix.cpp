#include "codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace codec {
namespace {

bool isUtf8ContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Steps over one unconvertible character: one byte, or one whole UTF-8 sequence.
std::size_t lengthOfBadCharacter(std::string_view rest, bool sourceIsUtf8) {
    if (!sourceIsUtf8) return 1;
    const auto after = std::find_if_not(rest.begin() + 1, rest.end(), isUtf8ContinuationByte);
    return static_cast<std::size_t>(after - rest.begin());
}

}  // namespace

std::string transcode(std::string_view text, std::string_view from, std::string_view to) {
    iconv_t converter = iconv_open(std::string(to).c_str(), std::string(from).c_str());
    // iconv_open reports failure as (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        return std::string(text);
    }

    const bool sourceIsUtf8 = from == UTF8;
    std::string converted;
    // Room for the whole text at once in most encodings: glibc converts a long text handed over
    // in small pieces far more slowly.
    std::string buffer(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        converted.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or a truncated sequence at the end: show "?" and go on after it.
            const std::size_t skip = lengthOfBadCharacter({in, inLeft}, sourceIsUtf8);
            converted += '?';
            in += skip;
            inLeft -= skip;
        }
    }
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(converter, nullptr, nullptr, &out, &outLeft);  // closing shift sequence, if any
    converted.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
    iconv_close(converter);
    return converted;
}

}  // namespace codec
