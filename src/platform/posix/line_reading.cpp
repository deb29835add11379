// A prompt's line at a terminal, read through the line editor. Keys arrive in chunks; what
// follows the line's end is kept for the next prompt, and each chunk's echo is one write to the
// terminal the keys came from, wherever the game's output goes.
#include "posix_console.h"

#include <unistd.h>

namespace platform::posix {
namespace {

TerminalFacts factsOfTheTerminal() {
    const TypedEncoding encoding = typedEncoding();
    const cc_t* keys = console.terminalAsFound.c_cc;
    return {
        .width = terminalWidth(),
        .startColumn = columnsOfText(encoding, console.lastLineWritten),
        .encoding = encoding,
        .lineCharactersWide = console.lineCharactersWide,
        .erase = static_cast<char>(keys[VERASE]),
        .kill = static_cast<char>(keys[VKILL]),
        .wordErase = static_cast<char>(keys[VWERASE]),
        .endOfFile = static_cast<char>(keys[VEOF]),
    };
}

}  // namespace

std::string editLine() {
    applyTypingMode(TypingMode::Keys);
    LineEditor& editor = console.lineBeingEdited;
    editor = startEditing(factsOfTheTerminal());
    while (editor.end == LineEnd::NotYet) {
        char keys[4096];
        const ssize_t received = readInput(keys, sizeof keys);
        if (received <= 0) break;  // the terminal has gone
        std::string echo;
        std::size_t used = 0;
        while (used < static_cast<std::size_t>(received) && editor.end == LineEnd::NotYet) {
            echo += feedByte(editor, keys[used++]);
        }
        console.typedAhead.insert(0, keys + used, static_cast<std::size_t>(received) - used);
        writeAllTo(STDIN_FILENO, echo);
    }
    std::string line = std::move(editor.line);
    editor = LineEditor{};
    applyTypingMode(TypingMode::AsFound);
    return line;
}

}  // namespace platform::posix
