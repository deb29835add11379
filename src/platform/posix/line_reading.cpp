// A prompt's line at a terminal, read through the line editor. Keys arrive in chunks; what
// follows the line's end is kept for the next prompt, and each chunk's echo is one write to the
// terminal the keys came from, wherever the game's output goes.
#include "posix_console.h"

#include <unistd.h>

namespace platform::posix {
namespace {

// The prompt stands alone on its row: everything written before it ends with its line end.
// Once a line has been answered beside it the cursor is on the next row, where a second reading
// starts with no prompt, at the start of the row.
struct PromptBeingAnswered {
    std::string row;  // the prompt's text after its last line end
    std::size_t wordBytes = 0;
};

PromptBeingAnswered prompt;

TerminalFacts factsOfTheTerminal() {
    const cc_t* keys = terminalAsFound().c_cc;
    TerminalFacts facts{
        // Without a width the editor never moves the cursor: each erase is a backspace, a
        // space and a backspace, all a screen reader needs.
        .width = session().forScreenReader ? 0 : terminalWidth(),
        .encoding = typedEncoding(),
        .ambiguousCharactersWide = lineCharactersDrawnWide(),
        .erase = static_cast<char>(keys[VERASE]),
        .kill = static_cast<char>(keys[VKILL]),
        .wordErase = static_cast<char>(keys[VWERASE]),
        .endOfFile = static_cast<char>(keys[VEOF]),
        .wordBytes = prompt.wordBytes,
    };
    const TextEnd end = endOfText(facts, prompt.row);
    facts.startColumn = end.column;
    facts.promptEnd = end.lastCharacter;
    facts.promptEndColumns = end.lastCharacterColumns;
    return facts;
}

}  // namespace

void awaitAnswerTo(std::string_view promptText) {
    const std::size_t lineEnd = promptText.rfind('\n');
    prompt.row = lineEnd == std::string_view::npos ? promptText : promptText.substr(lineEnd + 1);
}

std::string editLine(std::size_t wordBytes) {
    prompt.wordBytes = wordBytes;
    applyTypingMode(TypingMode::Keys);
    LineEditor editor = startEditing(factsOfTheTerminal());
    const LineTypedAgain lineTypedAgain = [&editor](int width) { return drawAgain(editor, width); };
    while (editor.end == LineEnd::NotYet) {
        char keys[4096];
        const ssize_t received = readInput(keys, sizeof keys, lineTypedAgain);
        if (received <= 0) break;  // the terminal has gone
        std::string echo;
        std::size_t used = 0;
        while (used < static_cast<std::size_t>(received) && editor.end == LineEnd::NotYet) {
            echo += feedByte(editor, keys[used++]);
        }
        putBackTyping({keys + used, static_cast<std::size_t>(received) - used});
        writeEcho(echo);
    }
    if (editor.end == LineEnd::Enter) prompt.row.clear();
    applyTypingMode(TypingMode::AsFound);
    // Decoded as it was typed, but in an encoding only iconv knows.
    if (editor.facts.encoding == TypedEncoding::Other) return fromTerminalEncoding(editor.line);
    return std::move(editor.line);
}

}  // namespace platform::posix
