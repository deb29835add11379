// A prompt's line at a terminal, read through the line editor. Keys arrive in chunks; what
// follows the line's end is kept for the next prompt, and each chunk's echo is one write to the
// terminal the keys came from, wherever the game's output goes.
#include "posix_console.h"

#include <unistd.h>

namespace platform::posix {
namespace {

TerminalFacts factsOfTheTerminal() {
    const cc_t* keys = console.terminalAsFound.c_cc;
    TerminalFacts facts{
        // Without a width the editor never moves the cursor: each erase is a backspace, a
        // space and a backspace, all a screen reader needs.
        .width = console.forScreenReader ? 0 : terminalWidth(),
        .encoding = typedEncoding(),
        .ambiguousCharactersWide = console.ambiguousCharactersWide,
        .erase = static_cast<char>(keys[VERASE]),
        .kill = static_cast<char>(keys[VKILL]),
        .wordErase = static_cast<char>(keys[VWERASE]),
        .endOfFile = static_cast<char>(keys[VEOF]),
        .wordBytes = console.wordBytesAwaited,
    };
    const TextEnd prompt = endOfText(facts, console.lastLineWritten);
    facts.startColumn = prompt.column;
    facts.promptEnd = prompt.lastCharacter;
    facts.promptEndColumns = prompt.lastCharacterColumns;
    return facts;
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
        putBackTyping({keys + used, static_cast<std::size_t>(received) - used});
        writeEcho(echo);
    }
    // Decoded as it was typed, but in an encoding only iconv knows.
    std::string line = editor.facts.encoding == TypedEncoding::Other ? fromTerminalEncoding(editor.line)
                                                                     : std::move(editor.line);
    editor = LineEditor{};
    applyTypingMode(TypingMode::AsFound);
    return line;
}

}  // namespace platform::posix
