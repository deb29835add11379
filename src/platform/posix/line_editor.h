#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The prompts' line editor at a terminal, in place of the kernel's. It is fed the keys one byte
// at a time and answers with what to echo, so it knows no terminal: the POSIX console reads the
// keys and writes the echo. The line is kept as characters of the terminal's encoding, and the
// echo shows what the game will keep of them, each erase rubbing out exactly the columns its
// character took.
namespace platform::posix {

// Other: an encoding iconv converts, each byte of it taken as a character of one column.
enum class TypedEncoding : unsigned char { Utf8, Gbk, Gb18030, Other };

// What the editor must know of the terminal: the keys of the player's own modes (0 for one that
// is switched off), the width of a row (0 when unknown), where the prompt left the cursor, and
// whether it draws the line and block characters two columns wide.
struct TerminalFacts {
    int width = 0;
    int startColumn = 0;
    TypedEncoding encoding = TypedEncoding::Utf8;
    bool lineCharactersWide = false;
    char erase = '\x7f';
    char kill = '\x15';
    char wordErase = '\x17';
    char endOfFile = '\x04';
};

struct TypedCharacter {
    std::size_t bytes = 0;       // in the line
    std::size_t shownBytes = 0;  // in the echo
    int columns = 0;
    int row = 0;  // rows below the prompt's
    int column = 0;
};

enum class EscapeState { None, Started, Sequence };
enum class LineEnd { NotYet, Enter, EndOfFile };

struct LineEditor {
    TerminalFacts facts;
    std::string line;   // the bytes kept, with the line feed once Enter ends it
    std::string shown;  // what the echo drew of them
    std::vector<TypedCharacter> characters;
    std::string partial;  // the first bytes of a character still arriving
    EscapeState escape = EscapeState::None;
    LineEnd end = LineEnd::NotYet;
    int row = 0;  // the cursor's; a column equal to the width waits to wrap
    int column = 0;
};

LineEditor startEditing(const TerminalFacts& facts);

// Takes one typed byte and returns what to echo for it. After the line has ended, nothing.
std::string feedByte(LineEditor& editor, char byte);

// After the screen was drawn anew with the line behind the prompt, at a width that may be new.
void placeAgain(LineEditor& editor, int width);

// The columns the game's own text takes, in the terminal's encoding, from its last line end.
int columnsOfText(TypedEncoding encoding, std::string_view text);

}  // namespace platform::posix
