// The line editor on arbitrary keys at an arbitrary terminal: no typed control character or
// stray byte ever reaches the terminal, what the line keeps is what its characters hold, and
// what the echo shows of it is the name the game reads from it, in UTF-8, GBK and GB18030.
#include "gb18030.h"
#include "line_editor.h"
#include "names.h"
#include "require.h"
#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using platform::posix::LineEditor;
using platform::posix::TypedEncoding;

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

// Only the editor's own moves: backspaces, line ends and cursor sequences it writes.
bool echoIsSafe(std::string_view echo, TypedEncoding encoding) {
    for (std::size_t at = 0; at < echo.size(); ++at) {
        const auto byte = static_cast<unsigned char>(echo[at]);
        if (byte == 0x1b && (at + 1 >= echo.size() || echo[at + 1] != '[')) return false;
        if (byte < 0x20 && byte != '\b' && byte != '\r' && byte != '\n' && byte != 0x1b) return false;
        if (byte == 0x7f) return false;
    }
    if (encoding != TypedEncoding::Utf8) return true;
    for (std::string_view rest = echo; !rest.empty(); rest.remove_prefix(utf8UnitLength(rest))) {
        if (utf8CharacterLength(rest) == 0) return false;
    }
    return true;
}

bool charactersHoldTheLine(const LineEditor& editor) {
    std::size_t bytes = 0;
    std::size_t shown = 0;
    for (const auto& character : editor.characters) {
        if (character.columns < 0 || character.columns > 2 || character.row < 0) return false;
        bytes += character.bytes;
        shown += character.shownBytes;
    }
    return bytes == editor.line.size() && shown == editor.shown.size();
}

// The line as the name reads it, shown as the terminal shows names: a Tab, which ends a word,
// as the space it counts as.
std::string lineAsTheNameShowsIt(const LineEditor& editor) {
    std::string typed = editor.line;
    if (typed.ends_with('\n')) typed.pop_back();
    std::replace(typed.begin(), typed.end(), '\t', ' ');
    switch (editor.facts.encoding) {
        case TypedEncoding::Utf8: return printableName(typed);
        case TypedEncoding::Gbk: return gb18030::fromUtf8(printableName(typed), CODEC, gb18030::Repertoire::Gbk);
        case TypedEncoding::Gb18030: return gb18030::fromUtf8(printableName(typed), CODEC);
        case TypedEncoding::Other: break;
    }
    return editor.shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int width = data[1] % 40;
    LineEditor editor = platform::posix::startEditing({
        .width = width,
        .startColumn = width > 0 ? data[2] % width : data[2] % 40,
        .encoding = static_cast<TypedEncoding>(data[0] % 4),
        .ambiguousCharactersWide = (data[0] & 4) != 0,
        .wordBytes = 65'536,  // the name prompt's, as the game declares it
    });
    for (std::size_t at = 3; at < size; ++at) {
        const bool ended = editor.end != platform::posix::LineEnd::NotYet;
        const std::string echo = platform::posix::feedByte(editor, static_cast<char>(data[at]));
        require(echoIsSafe(echo, editor.facts.encoding), "the echo holds a byte typed as it was");
        require(!ended || echo.empty(), "a key after the line's end was echoed");
        if (editor.end == platform::posix::LineEnd::NotYet) {
            require(charactersHoldTheLine(editor), "the line and its characters differ");
        } else if (!ended) {
            require(editor.shown == lineAsTheNameShowsIt(editor), "the echo is not the name");
        }
    }
    return 0;
}
