// The terminal's encoding is the locale's. UTF-8, GBK and GB18030 terminals are served by the
// game's own codec; iconv is asked only for any other.
#include "posix_console.h"

#include "gb18030.h"
#include "utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>
#include <clocale>
#include <cwchar>

namespace platform::posix {
namespace {

struct Encoding {
    TypedEncoding kind = TypedEncoding::Utf8;
    std::string name;  // as iconv names it, for TypedEncoding::Other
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
        if (namedAnyOf(codeset, {"GBK", "CP936"})) return Encoding{TypedEncoding::Gbk, {}};
        if (namedAnyOf(codeset, {"GB18030"})) return Encoding{TypedEncoding::Gb18030, {}};
        return Encoding{TypedEncoding::Other, codeset};
    }();
    return encoding;
}

// What cannot be converted becomes "?"; an encoding iconv does not know leaves the text as it is.
// With `unfinished`, a character cut off at the end is not converted: its bytes are left there.
std::string convertWithIconv(std::string_view text, const char* from, const char* to,
                             std::string* unfinished = nullptr) {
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
        if (result == static_cast<std::size_t>(-1) && errno == EINVAL && unfinished != nullptr) {
            unfinished->assign(in, inLeft);
            break;
        }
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
        case TypedEncoding::Utf8: return std::string(utf8);
        case TypedEncoding::Gbk: return gb18030::fromUtf8(utf8, gb18030::builtInTables(), gb18030::Repertoire::Gbk);
        case TypedEncoding::Gb18030: return gb18030::fromUtf8(utf8, gb18030::builtInTables());
        case TypedEncoding::Other: break;
    }
    return convertWithIconv(utf8, "UTF-8", encoding.name.c_str());
}

TypedEncoding typedEncoding() { return terminalEncoding().kind; }

std::string fromTerminalEncoding(std::string_view typed) {
    const Encoding& encoding = terminalEncoding();
    switch (encoding.kind) {
        case TypedEncoding::Utf8: return std::string(typed);
        case TypedEncoding::Gbk:
        case TypedEncoding::Gb18030: return gb18030::toUtf8(typed, gb18030::builtInTables());
        case TypedEncoding::Other: break;
    }
    return convertWithIconv(typed, encoding.name.c_str(), "UTF-8");
}

std::string takeWholeCharacters(std::string& typed) {
    const Encoding& encoding = terminalEncoding();
    std::string whole;
    switch (encoding.kind) {
        case TypedEncoding::Utf8: whole.swap(typed); return whole;  // a stray byte is the names' to show
        case TypedEncoding::Gbk:
        case TypedEncoding::Gb18030: return gb18030::takeWholeCodes(typed, gb18030::builtInTables());
        case TypedEncoding::Other: break;
    }
    std::string unfinished;
    whole = convertWithIconv(typed, encoding.name.c_str(), "UTF-8", &unfinished);
    typed.swap(unfinished);
    return whole;
}

bool localeCountsLineCharactersWide() {
    terminalEncoding();  // the locale, set up
    return ::wcwidth(L'\u2500') == 2;
}

}  // namespace platform::posix
