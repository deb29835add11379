#include "line_editor.h"

#include "ambiguous_widths.h"
#include "gb18030.h"
#include "names.h"
#include "utf8.h"

#include <algorithm>
#include <cwchar>
#include <optional>

namespace platform::posix {
namespace {

// Far more than a name at its bound in any encoding; typing past it is neither kept nor shown.
constexpr std::size_t LINE_BYTES_KEPT = std::size_t{1} << 20;

constexpr char ESCAPE = '\x1b';
constexpr char DELETE = '\x7f';
constexpr char BACKSPACE = '\b';

bool isLineEnd(char byte) { return byte == '\r' || byte == '\n'; }
bool isKey(char byte, char key) { return key != '\0' && byte == key; }
bool isControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 && byte != '\t'; }

// The length of the character that typed bytes start with; 0 while more of it is to come. A
// byte that starts no character is one of its own, and so is a byte that cannot go on one: the
// character is known to be malformed before the rest could come.
std::size_t characterLength(TypedEncoding encoding, std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return 1;
    switch (encoding) {
        case TypedEncoding::Utf8: {
            if (lead < 0xC2 || lead > 0xF4) return 1;
            const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            for (std::size_t at = 1; at < std::min(bytes.size(), needed); ++at) {
                if ((static_cast<unsigned char>(bytes[at]) & 0xC0) != 0x80) return 1;
            }
            if (bytes.size() < needed) return 0;
            return utf8UnitLength(bytes.substr(0, needed));
        }
        case TypedEncoding::Gbk:
        case TypedEncoding::Gb18030: {
            // A code of the right shape that stands for no character is a stray lead byte, and
            // the code is looked for again from the next byte, as the codec reads it.
            const std::size_t length = gb18030::typedCodeLength(bytes);
            const std::string_view code = bytes.substr(0, length);
            if (length > 1 && gb18030::toUtf8(code, gb18030::builtInTables()).starts_with('?')) return 1;
            return length;
        }
        case TypedEncoding::Other: {
            // The C library knows the locale's encoding (Big5, EUC-KR, Latin-1...).
            std::mbstate_t state{};
            const std::size_t length = std::mbrlen(bytes.data(), bytes.size(), &state);
            if (length == static_cast<std::size_t>(-2)) return 0;
            if (length == static_cast<std::size_t>(-1) || length == 0) return 1;
            return length;
        }
    }
    return 1;
}

// The character that typed bytes of the locale's own encoding stand for; nothing for bytes
// that stand for none.
std::optional<char32_t> localeCharacter(std::string_view character) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t length = std::mbrtowc(&wide, character.data(), character.size(), &state);
    if (length != character.size()) return std::nullopt;
    return static_cast<char32_t>(wide);
}

struct Shown {
    std::string read;  // as the game reads it
    std::string text;  // as the echo shows it
    int columns;
    std::size_t savedBytes;  // what the name keeps of it takes in the save file
};

// Typed bytes in UTF-8, as the game will read them: each byte that starts no character is the
// "?" the name would show for it, so that no later byte can make a character of it.
std::string decoded(TypedEncoding encoding, std::string_view character) {
    std::string utf8;
    switch (encoding) {
        case TypedEncoding::Utf8:
            forEachCodePoint(character, [&utf8](std::optional<char32_t> codePoint) {
                if (codePoint) appendUtf8(utf8, *codePoint); else utf8 += '?';
            });
            return utf8;
        case TypedEncoding::Gbk:
        case TypedEncoding::Gb18030: return gb18030::toUtf8(character, gb18030::builtInTables());
        case TypedEncoding::Other: break;
    }
    return std::string(character);
}

// Text of the program's UTF-8 as the terminal reads it.
std::string inTerminalEncoding(TypedEncoding encoding, std::string_view utf8) {
    switch (encoding) {
        case TypedEncoding::Gbk: return gb18030::fromUtf8(utf8, gb18030::builtInTables(), gb18030::Repertoire::Gbk);
        case TypedEncoding::Gb18030: return gb18030::fromUtf8(utf8, gb18030::builtInTables());
        case TypedEncoding::Utf8:
        case TypedEncoding::Other: break;
    }
    return std::string(utf8);
}

// Chinese and the other wide characters take two columns by the locale's widths, a combining
// mark none, and a character of ambiguous width two where the terminal draws the line
// characters so.
int columnsOf(const TerminalFacts& facts, char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    const int columns = ::wcwidth(static_cast<wchar_t>(codePoint));
    if (columns == 0) return 0;  // a combining mark, ambiguous or not
    if (hasAmbiguousWidth(codePoint)) return facts.ambiguousCharactersWide ? 2 : 1;
    // The C library may not know a character newer than its tables (an emoji, CJK Extension
    // G): Unicode's own widths say what the terminal draws.
    if (columns < 0) return hasWideWidth(codePoint) ? 2 : 1;
    return columns;
}

Shown withColumns(const TerminalFacts& facts, std::string read, std::string text, std::string_view kept) {
    const std::size_t savedBytes = gb18030::fromUtf8(kept, gb18030::builtInTables()).size();
    Shown shown{std::move(read), std::move(text), 0, savedBytes};
    forEachCodePoint(kept, [&](std::optional<char32_t> codePoint) {
        shown.columns += columnsOf(facts, codePoint.value_or(U'?'));
    });
    return shown;
}

// In an encoding only the C library knows, the line keeps the typed bytes (converted once the
// line has ended); the echo shows the character, or the "?" the name will keep for a control
// character (a C1 byte of Latin-1, which a terminal would take for an escape) or for bytes that
// stand for none.
Shown asShownInTheLocale(const TerminalFacts& facts, std::string_view character) {
    std::string kept;
    const std::optional<char32_t> codePoint = localeCharacter(character);
    if (codePoint) appendUtf8(kept, *codePoint);
    kept = kept.empty() ? "?" : printableName(kept);
    const std::string text = kept == "?" ? "?" : std::string(character);
    return withColumns(facts, std::string(character), text, kept);
}

// The echo shows what the name keeps (names.h): a control character or a byte that starts no
// character is its "?", and a Tab, which ends a word as a space does, takes one column as a space.
Shown asShown(const TerminalFacts& facts, std::string_view character) {
    if (character == "\t") return {"\t", " ", 1, 0};
    if (facts.encoding == TypedEncoding::Other) return asShownInTheLocale(facts, character);
    std::string read = decoded(facts.encoding, character);
    std::string kept = printableName(read);
    std::string text = inTerminalEncoding(facts.encoding, kept);
    // What the terminal's encoding cannot show (a GB18030 character at a GBK terminal) is kept
    // as the "?" it is shown as.
    const std::string shownReads = decoded(facts.encoding, text);
    if (shownReads != kept) read = kept = shownReads;
    return withColumns(facts, std::move(read), std::move(text), kept);
}

// Where a character of `columns` goes: a terminal that cannot fit it in the row wraps it whole.
void place(LineEditor& editor, TypedCharacter& character) {
    if (editor.facts.width > 0 && editor.column + character.columns > editor.facts.width) {
        ++editor.row;
        editor.column = 0;
    }
    character.row = editor.row;
    character.column = editor.column;
    editor.column += character.columns;
}

bool isSpace(std::string_view character) { return character == " " || character == "\t"; }

// What the word being typed takes in the save file, counted again after an erase into it.
std::size_t savedBytesOfLastWord(const LineEditor& editor) {
    std::size_t bytes = 0;
    for (auto typed = editor.characters.rbegin(); typed != editor.characters.rend() && typed->savedBytes > 0; ++typed) {
        bytes += typed->savedBytes;
    }
    return bytes;
}

std::string add(LineEditor& editor, std::string_view character) {
    const Shown shown = asShown(editor.facts, character);
    if (editor.line.size() + shown.read.size() > LINE_BYTES_KEPT) return {};
    // A word longer than a name can be is neither kept nor shown past what the name keeps: it
    // stops at the first character that does not fit, as the name does.
    const bool bounded = editor.facts.wordBytes > 0;
    if (!isSpace(character) && bounded &&
        (editor.wordFull || editor.wordSavedBytes + shown.savedBytes > editor.facts.wordBytes)) {
        editor.wordFull = true;
        return {};
    }
    editor.wordFull = false;
    editor.wordSavedBytes = isSpace(character) ? 0 : editor.wordSavedBytes + shown.savedBytes;
    editor.line += shown.read;
    editor.shown += shown.text;
    // A mark that takes no column belongs to the character before it, and goes with it.
    if (shown.columns == 0 && !editor.characters.empty()) {
        TypedCharacter& before = editor.characters.back();
        before.bytes += shown.read.size();
        before.shownBytes += shown.text.size();
        before.savedBytes += shown.savedBytes;
        return shown.text;
    }
    TypedCharacter typed{shown.read.size(), shown.text.size(), shown.columns, 0, 0, shown.savedBytes};
    place(editor, typed);
    editor.characters.push_back(typed);
    return shown.text;
}

// Beside the cursor, an N-column character is rubbed out with N backspaces, N spaces and N
// backspaces: a terminal that draws it as one cell two columns wide takes no half of it. One
// that wrapped, or fills its row to the edge, is reached by moving the cursor to it.
std::string eraseLast(LineEditor& editor) {
    if (editor.characters.empty()) return {};
    const TypedCharacter last = editor.characters.back();
    editor.characters.pop_back();
    editor.line.resize(editor.line.size() - last.bytes);
    editor.shown.resize(editor.shown.size() - last.shownBytes);
    const bool besideCursor = editor.row == last.row && editor.column == last.column + last.columns &&
                              (editor.facts.width == 0 || editor.column < editor.facts.width);
    editor.wordSavedBytes = savedBytesOfLastWord(editor);
    editor.wordFull = false;
    std::string echo;
    const auto columns = static_cast<std::size_t>(last.columns);
    if (last.columns == 0) {
        // A mark with nothing before it joined the prompt's last character: that is drawn again.
        const auto under = static_cast<std::size_t>(editor.facts.promptEndColumns);
        if (under > 0) echo.append(under, BACKSPACE).append(editor.facts.promptEnd);
    } else if (besideCursor) {
        echo.append(columns, BACKSPACE).append(columns, ' ').append(columns, BACKSPACE);
    } else {
        if (editor.row > last.row) echo.append("\x1b[").append(std::to_string(editor.row - last.row)).append("A");
        echo += '\r';
        if (last.column > 0) echo.append("\x1b[").append(std::to_string(last.column)).append("C");
        echo += "\x1b[K";
    }
    editor.row = last.row;
    editor.column = last.column;
    return echo;
}

bool lastIsSpace(const LineEditor& editor) {
    return !editor.characters.empty() && editor.characters.back().bytes == 1 &&
           isSpace(std::string_view(&editor.line.back(), 1));
}

std::string eraseWord(LineEditor& editor) {
    std::string echo;
    while (lastIsSpace(editor)) echo += eraseLast(editor);
    while (!editor.characters.empty() && !lastIsSpace(editor)) echo += eraseLast(editor);
    return echo;
}

std::string typeByte(LineEditor& editor, char byte) {
    editor.partial += byte;
    const std::size_t length = characterLength(editor.facts.encoding, editor.partial);
    if (length == 0) return {};
    const std::string character = editor.partial.substr(0, length);
    const std::string rest = editor.partial.substr(length);
    editor.partial.clear();
    std::string echo = add(editor, character);
    for (const char next : rest) echo += typeByte(editor, next);
    return echo;
}

// An arrow key or another key that sends an escape sequence moves nothing here: its bytes are
// passed over, bracketed paste's marks too. True when the byte was so passed over. Enter always
// counts, even inside an unfinished sequence, as terminals carry out control characters there.
bool passedOver(LineEditor& editor, char byte) {
    switch (editor.escape) {
        case EscapeState::None:
            if (byte != ESCAPE) return false;
            editor.escape = EscapeState::Started;
            return true;
        case EscapeState::Started:
            if (byte == ESCAPE) return true;
            // Anything else after an escape alone (Alt and a key) is the key.
            editor.escape = byte == '[' || byte == 'O' ? EscapeState::Sequence : EscapeState::None;
            return editor.escape == EscapeState::Sequence;
        case EscapeState::Sequence:
            if (isLineEnd(byte)) {
                editor.escape = EscapeState::None;
                return false;
            }
            if (byte >= 0x40 && byte <= 0x7E) editor.escape = EscapeState::None;
            return true;
    }
    return false;
}

// The bytes of a character cut off by the line's end are kept, and shown as the name reads them.
std::string endLine(LineEditor& editor, LineEnd end) {
    std::string echo;
    if (!editor.partial.empty()) {
        const std::string read = decoded(editor.facts.encoding, editor.partial);
        echo = inTerminalEncoding(editor.facts.encoding, printableName(read));
        editor.line += read;
    }
    editor.shown += echo;
    editor.partial.clear();
    if (end == LineEnd::Enter) {
        editor.line += '\n';
        echo += '\n';
    }
    editor.end = end;
    return echo;
}

}  // namespace

LineEditor startEditing(const TerminalFacts& facts) {
    LineEditor editor;
    editor.facts = facts;
    editor.column = facts.startColumn;
    return editor;
}

std::string feedByte(LineEditor& editor, char byte) {
    if (editor.end != LineEnd::NotYet || passedOver(editor, byte)) return {};
    const TerminalFacts& keys = editor.facts;
    if (isLineEnd(byte)) return endLine(editor, LineEnd::Enter);
    // An empty line so ended is the end of the input.
    if (isKey(byte, keys.endOfFile)) return endLine(editor, LineEnd::EndOfFile);
    const bool erasing = isKey(byte, keys.erase) || byte == DELETE || byte == BACKSPACE;
    if (erasing || isKey(byte, keys.kill) || isKey(byte, keys.wordErase)) {
        editor.partial.clear();
        if (erasing) return eraseLast(editor);
        if (isKey(byte, keys.wordErase)) return eraseWord(editor);
        std::string echo;
        while (!editor.characters.empty()) echo += eraseLast(editor);
        return echo;
    }
    // Other control characters are neither kept nor shown.
    if (isControl(byte)) return {};
    return typeByte(editor, byte);
}

std::string drawAgain(LineEditor& editor, int width) {
    editor.facts.width = width;
    editor.row = 0;
    editor.column = editor.facts.startColumn;
    for (TypedCharacter& character : editor.characters) place(editor, character);
    return editor.shown;
}

TextEnd endOfText(const TerminalFacts& facts, std::string_view text) {
    LineEditor measure = startEditing({.encoding = facts.encoding,
                                       .ambiguousCharactersWide = facts.ambiguousCharactersWide});
    for (const char byte : text) {
        if (passedOver(measure, byte) || isControl(byte)) continue;
        typeByte(measure, byte);
    }
    TextEnd end{measure.column, {}, 0};
    if (!measure.characters.empty()) {
        const TypedCharacter& last = measure.characters.back();
        end.lastCharacter = measure.shown.substr(measure.shown.size() - last.shownBytes);
        end.lastCharacterColumns = last.columns;
    }
    return end;
}

}  // namespace platform::posix
