// The prompts' own line editor at a terminal, in place of the kernel's: the line is kept as
// characters of the terminal's encoding, so an erase takes a whole character and every column it
// covered, in UTF-8, GBK and GB18030 alike. Keys are read one byte at a time, so what is typed
// ahead of a prompt stays with the terminal until the prompt reads it.
#include "posix_console.h"

#include <unistd.h>

#include <vector>

namespace platform::posix {

std::string lineBeingEdited;

namespace {

// Far more than a name at its bound in any encoding; typing past it is not kept.
constexpr std::size_t LINE_BYTES_KEPT = std::size_t{1} << 20;

constexpr char ESCAPE = '\x1b';
constexpr char DELETE = '\x7f';
constexpr char BACKSPACE = '\b';

struct TypedCharacter {
    std::size_t bytes;
    int columns;
};

// Writes to the terminal the keys came from, wherever the game's output goes.
void echo(std::string_view bytes) { writeAllTo(STDIN_FILENO, bytes); }

struct Editor {
    std::vector<TypedCharacter> characters;
    std::string partial;  // the first bytes of a character still arriving

    void add(std::string_view character) {
        if (lineBeingEdited.size() + character.size() > LINE_BYTES_KEPT) return;
        const std::string shown = asShown(character);
        characters.push_back({character.size(), typedCharacterColumns(shown)});
        lineBeingEdited += character;
        echo(shown);
    }

    // The echo shows what the line keeps: a byte that starts no character is the "?" of the
    // name, and a Tab, which ends a word as a space does, takes one column as a space.
    static std::string asShown(std::string_view character) {
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80) return "?";
        if (character == "\t") return " ";
        return std::string(character);
    }

    // An N-column character is rubbed out with N backspaces, N spaces and N backspaces: a
    // terminal that draws it as one cell two columns wide takes no half of it.
    void eraseOne() {
        if (characters.empty()) return;
        const TypedCharacter last = characters.back();
        characters.pop_back();
        lineBeingEdited.resize(lineBeingEdited.size() - last.bytes);
        const auto columns = static_cast<std::size_t>(last.columns);
        echo(std::string(columns, '\b') + std::string(columns, ' ') + std::string(columns, '\b'));
    }

    bool lastIsSpace() const {
        return !characters.empty() && characters.back().bytes == 1 &&
               (lineBeingEdited.back() == ' ' || lineBeingEdited.back() == '\t');
    }

    void eraseWord() {
        while (lastIsSpace()) eraseOne();
        while (!characters.empty() && !lastIsSpace()) eraseOne();
    }

    void typed(char byte) {
        partial += byte;
        const std::size_t length = typedCharacterLength(partial);
        if (length == 0) return;
        const std::string character = partial.substr(0, length);
        const std::string rest = partial.substr(length);
        partial.clear();
        add(character);
        for (const char next : rest) typed(next);
    }
};

// An arrow key or another key that sends an escape sequence moves nothing here: its bytes are
// passed over. True when `after` is still to be taken as a key of its own: Enter always is, even
// inside an unfinished sequence, as terminals carry out control characters there.
bool passOverEscapeSequence(char& after) {
    if (readInput(&after, 1) != 1) return false;
    if (after != '[' && after != 'O') return true;
    while (readInput(&after, 1) == 1) {
        if (after == '\r' || after == '\n') return true;
        if (after >= 0x40 && after <= 0x7E) return false;
    }
    return false;
}

}  // namespace

std::string editLine() {
    applyTypingMode(TypingMode::Keys);
    lineBeingEdited.clear();
    Editor editor;
    const cc_t* keys = terminalAsFound.c_cc;
    std::string line;
    for (;;) {
        char byte = 0;
        if (readInput(&byte, 1) != 1) break;  // the terminal has gone
        if (byte == ESCAPE && !passOverEscapeSequence(byte)) continue;
        if (byte == '\n' || byte == '\r') {
            // A character cut off by the line's end is malformed: the name shows a "?" a byte.
            echo(std::string(editor.partial.size(), '?') + "\n");
            lineBeingEdited += editor.partial + '\n';
            break;
        }
        if (byte == static_cast<char>(keys[VEOF])) {
            lineBeingEdited += editor.partial;
            break;  // an empty line so ended is the end of the input
        }
        if (byte == static_cast<char>(keys[VERASE]) || byte == DELETE || byte == BACKSPACE) {
            editor.partial.clear();
            editor.eraseOne();
        } else if (byte == static_cast<char>(keys[VKILL])) {
            editor.partial.clear();
            while (!editor.characters.empty()) editor.eraseOne();
        } else if (byte == static_cast<char>(keys[VWERASE])) {
            editor.partial.clear();
            editor.eraseWord();
        } else if (static_cast<unsigned char>(byte) >= 0x20 || byte == '\t') {
            editor.typed(byte);
        }
    }
    line.swap(lineBeingEdited);
    applyTypingMode(TypingMode::AsFound);
    return line;
}

}  // namespace platform::posix
