#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversion between the program's UTF-8 and another encoding, named as iconv names it
// ("GB18030", "UTF-8") or as a Windows code page ("CP936"). A character that cannot be converted
// becomes "?" and the rest of the text still converts.
namespace codec {

inline constexpr std::string_view UTF8 = "UTF-8";
// A superset of GBK: GBK characters keep their GBK bytes, and no other character is lost.
inline constexpr std::string_view GB18030 = "GB18030";

// The platform's conversion (codec-posix.cpp, codec-win32.cpp, codec-web.cpp), for text that
// needs one.
std::string transcode(std::string_view text, std::string_view from, std::string_view to);

inline std::string convert(std::string_view text, std::string_view from, std::string_view to) {
    if (from == to || text.empty()) return std::string(text);
    return transcode(text, from, to);
}

// The longest run of whole characters at the start of `utf8` whose bytes in `encoding` number at
// most `limit`.
std::string longestPrefixFitting(std::string_view utf8, std::string_view encoding, std::size_t limit);

inline std::string fromUtf8(std::string_view utf8, std::string_view to) {
    return convert(utf8, UTF8, to);
}

inline std::string toUtf8(std::string_view bytes, std::string_view from) {
    return convert(bytes, from, UTF8);
}

}  // namespace codec
