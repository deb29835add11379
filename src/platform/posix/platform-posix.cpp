// Linux and macOS terminals and pipes: ANSI escapes to clear, termios for the key wait, the
// locale's encoding. The concerns live in posix/, their state in one record (`console`): the
// encoding, the terminal's modes, job control, the output, the width of line characters, input
// and the line editor. No process is ever spawned.
#include "platform.h"

#include "descriptors.h"
#include "posix_console.h"
#include "recorded_pauses.h"
#include "plain_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {
namespace posix {

ConsoleState console;

namespace {

// A terminal of another session (as under `setsid`) is not the game's to change: its modes, its
// screen and its jobs belong to whoever runs there.
bool isControllingTerminal(int descriptor) {
    return isatty(descriptor) == 1 && tcgetsid(descriptor) == getsid(0);
}

bool startSession() {
    // A write to a closed pipe then fails, as any failed output does, and the game ends with 1.
    std::signal(SIGPIPE, SIG_IGN);
    console.inputIsTerminal = isControllingTerminal(STDIN_FILENO);
    console.outputIsTerminal = isControllingTerminal(STDOUT_FILENO);
    // A dumb terminal (an editor's shell buffer, a plain log) gets plain text only.
    const char* terminalType = std::getenv("TERM");
    console.escapesAllowed = terminalType == nullptr || std::strcmp(terminalType, "dumb") != 0;
    if (!console.inputIsTerminal && !console.outputIsTerminal) return true;
    console.terminalDescriptor = console.inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
    installSignalHandlers();
    return true;
}

}  // namespace

void ensureSession() {
    static const bool started = startSession();
    (void)started;
}

}  // namespace posix

using namespace posix;

namespace {

void writeText(std::string_view utf8) {
    ensureSession();
    queueOutput(toTerminalEncoding(utf8));
}

PlainText plainText() { return {.forScreenReader = console.forScreenReader}; }

}  // namespace

void writeLines(std::string_view utf8) { writeText(utf8); }

void writeRule(int length, std::string_view title) { writeText(ruleText(plainText(), length, title)); }

void writeMenu(const Menu& menu) { writeText(menuText(menu)); }

void writePrompt(std::string_view utf8, const Awaited& awaited) {
    console.wordBytesAwaited = awaited.wordBytes;
    writeText(utf8);
    flushOutput();
}

void openConsole() {
    ensureSession();
    askLineCharacterWidth();
}

bool drawsAmbiguousCharactersWide() {
    // glibc's GBK and GB18030 locales count the line characters two columns wide, and so may a
    // terminal that follows them behind a multiplexer, which answers the question for itself.
    return console.ambiguousCharactersWide || (console.outputIsTerminal && localeCountsLineCharactersWide());
}

void writePicture(const Picture& picture, PictureForm form, bool spaceBelow) {
    writeText(pictureText(plainText(), picture, form, spaceBelow));
}

std::string readChunk(Answer /*awaited*/) {
    ensureSession();
    flushOutput();
    if (console.outputLost) return {};
    if (editsTheLine()) return editLine();
    return readTypedText();
}

void clearScreen() {
    ensureSession();
    startNewScreen();
    // Home and clear the screen. Through a pipe the scrollback is cleared too, as a console's
    // "cls" does; on a terminal the game has the alternate screen, which has none, and the
    // player's own scrollback must stay. Without escapes a new screen starts on a new line.
    if (!console.escapesAllowed) {
        queueOutput("\n");
    } else {
        queueOutput(console.outputIsTerminal ? CLEAR_ON_TERMINAL : "\x1b[H\x1b[2J\x1b[3J");
    }
}

void pauseFor(int milliseconds) {
    ensureSession();
    flushOutput();
    if (console.outputLost) return;
    if (pausesRecorded()) {
        writeAllTo(STDERR_FILENO, recordedPause(milliseconds));
        return;
    }
    applyTypingMode(TypingMode::Quiet);
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) flushOutput();
    applyTypingMode(TypingMode::AsFound);
}

void waitForKey(std::string_view request) {
    writeText(request);
    flushOutput();
    if (console.inputIsTerminal && !console.outputLost) {
        // Keys struck before the wait began (during a fight, say) must not end it unseen.
        applyTypingMode(TypingMode::Keys, TCSAFLUSH);
        takeOneKeyPress();
        applyTypingMode(TypingMode::AsFound);
    }
    writeText("\n");
}

bool hasManualPages() { return true; }

// As for a dumb terminal, nothing moves the cursor; the game still edits the typed line, as
// the kernel would erase a byte of a character, not the character.
void writePlainTextOnly() {
    ensureSession();
    console.escapesAllowed = false;
    console.forScreenReader = true;
}

// The first of these that is set names the language of messages, as for every program.
bool readsChinese() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (locale != nullptr && *locale != '\0') return std::strncmp(locale, "zh", 2) == 0;
    }
    return false;
}

void writeMessage(std::string_view utf8, bool asError) {
    writeAllTo(asError ? STDERR_FILENO : STDOUT_FILENO, toTerminalEncoding(utf8));
}

bool closeConsole(bool leaveLastScreen) {
    ensureSession();
    flushOutput();
    const bool hadTerminal = console.terminalTaken != 0;
    giveTerminalBack(true);
    // What the game showed last stays on the shell's screen, below what was there, uncleared.
    const std::string* shown = keptScreen();
    // A terminal without the alternate screen shows it already.
    if (leaveLastScreen && hadTerminal && usesAlternateScreen() && !console.alternateScreenAbsent &&
        shown != nullptr && inForeground()) {
        std::string_view last = *shown;
        if (last.starts_with(CLEAR_ON_TERMINAL)) last.remove_prefix(CLEAR_ON_TERMINAL.size());
        writeBytes(last);
    }
    return !console.outputLost;
}

}  // namespace platform
