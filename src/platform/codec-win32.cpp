#include "codec.h"
#include "codec-win32.h"

#include <windows.h>

#include <cstdlib>

namespace codec {
namespace {

constexpr UINT GB18030_CODE_PAGE = 54936;
constexpr UINT GBK_CODE_PAGE = 936;

UINT codePageOf(std::string_view encoding) {
    if (encoding == UTF8) return CP_UTF8;
    if (encoding == GB18030) {
        // Some systems (Wine among them) lack GB18030; GBK gives the same bytes for GBK text.
        return IsValidCodePage(GB18030_CODE_PAGE) ? GB18030_CODE_PAGE : GBK_CODE_PAGE;
    }
    if (encoding.substr(0, 2) == "CP") {
        return static_cast<UINT>(std::strtoul(std::string(encoding.substr(2)).c_str(), nullptr, 10));
    }
    return CP_UTF8;
}

// Invalid input becomes U+FFFD, which the second step turns into "?".
std::wstring toWide(std::string_view text, UINT codePage) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string fromWide(std::wstring_view wide, UINT codePage) {
    // These two code pages refuse a default character; they can encode everything anyway.
    const bool takesDefaultChar = codePage != CP_UTF8 && codePage != GB18030_CODE_PAGE;
    const char* defaultChar = takesDefaultChar ? "?" : nullptr;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, defaultChar, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, defaultChar, nullptr);
    return bytes;
}

}  // namespace

std::string transcode(std::string_view text, std::string_view from, std::string_view to) {
    return fromWide(toWide(text, codePageOf(from)), codePageOf(to));
}

std::wstring utf8ToWide(std::string_view utf8) { return toWide(utf8, CP_UTF8); }

std::string wideToUtf8(std::wstring_view wide) { return fromWide(wide, CP_UTF8); }

}  // namespace codec
