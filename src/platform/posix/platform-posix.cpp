// Linux and macOS terminals and pipes: ANSI escapes to clear, termios for the key wait, the
// locale's encoding. The concerns live in posix/, each file with its own state (posix_console.h):
// the session, the encoding, the terminal's modes, job control, the output, input, the width of
// line characters and the line editor. No process is ever spawned.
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

using namespace posix;

namespace {

// Before the game first touches the console.
void ensureSession() {
    if (startSession()) installSignalHandlers();
}

void writeText(std::string_view utf8) {
    ensureSession();
    queueOutput(toTerminalEncoding(utf8));
}

PlainText plainText() { return {.forScreenReader = session().forScreenReader}; }

}  // namespace

void writeLines(std::string_view utf8) { writeText(utf8); }

void writeRule(int length, std::string_view title) { writeText(ruleText(plainText(), length, title)); }

void writeMenu(const Menu& menu) { writeText(menuText(menu)); }

void writePrompt(const Request& asked) {
    writeText(asked.text);
    awaitAnswerTo(toTerminalEncoding(asked.text));
    flushOutput();
}

void openConsole() {
    ensureSession();
    askLineCharacterWidth();
}

bool drawsAmbiguousCharactersWide() {
    // glibc's GBK and GB18030 locales count the line characters two columns wide, and so may a
    // terminal that follows them behind a multiplexer, which answers the question for itself.
    return lineCharactersDrawnWide() || (session().outputIsTerminal && localeCountsLineCharactersWide());
}

void writePicture(const Picture& picture, PictureForm form, bool spaceBelow) {
    writeText(pictureText(plainText(), picture, form, spaceBelow));
}

std::string readChunk(const Request& asked) {
    ensureSession();
    flushOutput();
    if (outputLost()) return {};
    if (editsTheLine()) return editLine(asked.wordBytes);
    return readTypedText();
}

void clearScreen() {
    ensureSession();
    startNewScreen();
    // Home and clear the screen. Through a pipe the scrollback is cleared too, as a console's
    // "cls" does; on a terminal the game has the alternate screen, which has none, and the
    // player's own scrollback must stay. Without escapes a new screen starts on a new line.
    if (!session().escapesAllowed) {
        queueOutput(NEW_SCREEN_UNCLEARED);
    } else {
        queueOutput(session().outputIsTerminal ? CLEAR_ON_TERMINAL : "\x1b[H\x1b[2J\x1b[3J");
    }
}

void pauseFor(int milliseconds) {
    ensureSession();
    flushOutput();
    if (outputLost()) return;
    if (pausesRecorded()) {
        writeAllTo(STDERR_FILENO, recordedPause(milliseconds));
        return;
    }
    applyTypingMode(TypingMode::Quiet);
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) flushOutput();
    applyTypingMode(TypingMode::AsFound);
}

bool pauseUnlessKeyStruck(int milliseconds) {
    ensureSession();
    if (!session().inputIsTerminal || pausesRecorded()) {
        pauseFor(milliseconds);
        return false;
    }
    flushOutput();
    if (outputLost()) return false;
    applyTypingMode(TypingMode::Keys);
    const bool struck = keyStruckWithin(milliseconds);
    applyTypingMode(TypingMode::AsFound);
    return struck;
}

void waitForKey(std::string_view request) {
    writeText(request);
    flushOutput();
    if (session().inputIsTerminal && !outputLost()) {
        // Keys struck before the wait began (during a fight, say) must not end it unseen.
        applyTypingMode(TypingMode::Keys, TCSAFLUSH);
        takeOneKeyPress();
        applyTypingMode(TypingMode::AsFound);
    }
    writeText("\n");
}

bool hasManualPages() { return true; }

bool hasCommandLine() { return true; }

bool keepsEveryRecord() { return false; }

// As for a dumb terminal, nothing moves the cursor; the game still edits the typed line, as
// the kernel would erase a byte of a character, not the character.
void writePlainTextOnly() {
    ensureSession();
    presentPlainTextOnly();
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
    const bool hadTerminal = terminalTaken();
    giveTerminalBack(true);
    // What the game showed last stays on the shell's screen, below what was there, uncleared.
    const std::string* shown = keptScreen();
    // A terminal without the alternate screen shows it already.
    if (leaveLastScreen && hadTerminal && playsOnAlternateScreen() && shown != nullptr && inForeground()) {
        std::string_view last = *shown;
        if (last.starts_with(CLEAR_ON_TERMINAL)) last.remove_prefix(CLEAR_ON_TERMINAL.size());
        writeBytes(last);
    }
    return !outputLost();
}

}  // namespace platform
