#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The prompts' line editor at a terminal, in place of the kernel's. It is fed the keys one byte
// at a time and answers with what to echo, so it knows no terminal: the POSIX console reads the
// keys and writes the echo. Each character is decoded as it is typed, the line kept as the game
// reads it (UTF-8, or the bytes of an encoding only iconv knows), and the echo shows what the
// name keeps of it, each erase rubbing out exactly the columns its character took.
namespace platform::posix {

// Other: an encoding iconv converts, each character of it found by the C library in the locale.
enum class TypedEncoding : unsigned char { Utf8, Gbk, Gb18030, Other };

// What the editor must know of the terminal: the keys of the player's own modes (0 for one that
// is switched off), the width of a row (0 when unknown), where the prompt left the cursor and
// the prompt's last character (with its columns), and whether it draws the characters of
// ambiguous width two columns wide; and the bytes the save keeps of a word of the answer (0 for
// an answer that is no name, whose words have no such bound).
struct TerminalFacts {
    int width = 0;
    int startColumn = 0;
    std::string promptEnd{};
    int promptEndColumns = 0;
    TypedEncoding encoding = TypedEncoding::Utf8;
    bool ambiguousCharactersWide = false;
    char erase = '\x7f';
    char kill = '\x15';
    char wordErase = '\x17';
    char endOfFile = '\x04';
    std::size_t wordBytes = 0;
};

struct TypedCharacter {
    std::size_t bytes = 0;       // in the line
    std::size_t shownBytes = 0;  // in the echo
    int columns = 0;
    int row = 0;  // rows below the prompt's
    int column = 0;
    std::size_t savedBytes = 0;  // in the save file, as the name keeps it; 0 for white space
};

enum class EscapeState { None, Started, Sequence };
enum class LineEnd { NotYet, Enter, EndOfFile };

struct LineEditor {
    TerminalFacts facts;
    std::string line;   // as the game reads it, with the line feed once Enter ends it
    std::string shown;  // what the echo drew of them
    std::vector<TypedCharacter> characters;
    std::string partial;  // the first bytes of a character still arriving
    EscapeState escape = EscapeState::None;
    std::size_t wordSavedBytes = 0;  // of the word being typed, which a name may be
    bool wordFull = false;           // a character of it did not fit: the rest is not kept
    LineEnd end = LineEnd::NotYet;
    int row = 0;  // the cursor's; a column equal to the width waits to wrap
    int column = 0;
};

LineEditor startEditing(const TerminalFacts& facts);

// Takes one typed byte and returns what to echo for it. After the line has ended, nothing.
std::string feedByte(LineEditor& editor, char byte);

// When the screen is drawn anew behind the prompt, at a width that may be new: what to write for
// the line, whose characters then stand where that width puts them.
std::string drawAgain(LineEditor& editor, int width);

// Where the game's own text, in the terminal's encoding, leaves the cursor after its last line
// end, and its last character there, for the facts above.
struct TextEnd {
    int column = 0;
    std::string lastCharacter;
    int lastCharacterColumns = 0;
};
TextEnd endOfText(const TerminalFacts& facts, std::string_view text);

}  // namespace platform::posix
