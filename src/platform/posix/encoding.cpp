// The terminal's encoding is the locale's. UTF-8, GBK and GB18030 terminals are served by the
// game's own codec; iconv is asked only for any other.
#include "posix_console.h"

#include "gb18030.h"
#include "utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cwchar>

namespace platform::posix {
namespace {

enum class Kind { Utf8, Gbk, Gb18030, Other };

struct Encoding {
    Kind kind = Kind::Utf8;
    std::string name;  // as iconv names it, for Kind::Other
};

bool namedAnyOf(const char* codeset, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (strcasecmp(codeset, name) == 0) return true;
    }
    return false;
}

const Encoding& terminalEncoding() {
    static const Encoding encoding = [] {
        std::setlocale(LC_CTYPE, "");
        const char* codeset = nl_langinfo(CODESET);
        // The C and POSIX locales name plain ASCII; their terminals are UTF-8 in practice.
        if (codeset == nullptr || *codeset == '\0' ||
            namedAnyOf(codeset, {"UTF-8", "UTF8", "ANSI_X3.4-1968", "US-ASCII", "ASCII", "646"})) {
            return Encoding{};
        }
        if (namedAnyOf(codeset, {"GBK", "CP936"})) return Encoding{Kind::Gbk, {}};
        if (namedAnyOf(codeset, {"GB18030"})) return Encoding{Kind::Gb18030, {}};
        return Encoding{Kind::Other, codeset};
    }();
    return encoding;
}

// What cannot be converted becomes "?"; an encoding iconv does not know leaves the text as it is.
std::string convertWithIconv(std::string_view text, const char* from, const char* to) {
    iconv_t converter = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        return std::string(text);
    }
    const bool sourceIsUtf8 = strcasecmp(from, "UTF-8") == 0;
    std::string converted;
    // Room for the whole text at once: glibc converts a long text handed over in small pieces
    // far more slowly.
    std::string buffer(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        converted.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // One unconvertible character: in UTF-8 as the names count it, otherwise a byte.
            const std::size_t skip = sourceIsUtf8 ? utf8UnitLength({in, inLeft}) : 1;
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

}  // namespace

std::string toTerminalEncoding(std::string_view utf8) {
    const Encoding& encoding = terminalEncoding();
    switch (encoding.kind) {
        case Kind::Utf8: return std::string(utf8);
        case Kind::Gbk: return gb18030::fromUtf8(utf8, gb18030::Repertoire::Gbk);
        case Kind::Gb18030: return gb18030::fromUtf8(utf8);
        case Kind::Other: break;
    }
    return convertWithIconv(utf8, "UTF-8", encoding.name.c_str());
}

std::size_t typedCharacterLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return 1;
    std::size_t needed = 0;
    switch (terminalEncoding().kind) {
        case Kind::Utf8:
            if (lead < 0xC2 || lead > 0xF4) return 1;
            needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // A byte that cannot go on the character ends it at once, as a stray lead: it is
            // known to be malformed before the rest could come.
            for (std::size_t at = 1; at < std::min(bytes.size(), needed); ++at) {
                if ((static_cast<unsigned char>(bytes[at]) & 0xC0) != 0x80) return 1;
            }
            if (bytes.size() < needed) return 0;
            return utf8CharacterLength(bytes.substr(0, needed)) == 0 ? 1 : needed;
        case Kind::Gbk:
        case Kind::Gb18030:
            if (lead == 0x80 || lead == 0xFF) return 1;
            if (bytes.size() < 2) return 0;
            needed = bytes[1] >= '0' && bytes[1] <= '9' ? 4 : 2;
            return bytes.size() < needed ? 0 : needed;
        case Kind::Other: break;
    }
    return 1;
}

int typedCharacterColumns(std::string_view character) {
    switch (terminalEncoding().kind) {
        case Kind::Utf8:
            if (utf8CharacterLength(character) == 0) return 1;
            // The locale's widths: two columns for Chinese and the other wide characters.
            return std::max(0, ::wcwidth(static_cast<wchar_t>(utf8CodePoint(character))));
        case Kind::Gbk:
        case Kind::Gb18030: return character.size() > 1 ? 2 : 1;
        case Kind::Other: break;
    }
    return 1;
}

std::string fromTerminalEncoding(std::string_view typed) {
    const Encoding& encoding = terminalEncoding();
    switch (encoding.kind) {
        case Kind::Utf8: return std::string(typed);
        case Kind::Gbk:
        case Kind::Gb18030: return gb18030::toUtf8(typed);
        case Kind::Other: break;
    }
    return convertWithIconv(typed, encoding.name.c_str(), "UTF-8");
}

}  // namespace platform::posix
