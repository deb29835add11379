#pragma once

#include "utf8.h"

#include <string>
#include <string_view>

// The Windows API speaks UTF-16, in wchar_t.
inline std::wstring wideText(std::string_view utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    return {utf16.begin(), utf16.end()};
}

inline std::string utf8OfWide(std::wstring_view wide) {
    return utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}
