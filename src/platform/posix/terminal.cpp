// On its terminal the game plays on the alternate screen, with its own typing modes, and gives
// the terminal back as it found it, however it ends.
#include "posix_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::posix {
namespace {

constexpr char ENTER_ALTERNATE_SCREEN[] = "\x1b[?1049h";
constexpr char LEAVE_ALTERNATE_SCREEN[] = "\x1b[?1049l";

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

bool takeRedrawWanted() {
    const bool wanted = console.redrawWanted != 0;
    console.redrawWanted = 0;
    return wanted;
}

}  // namespace

// A job in the background must not change the terminal: the shell and the foreground job have it.
bool inForeground() {
    const pid_t foreground = tcgetpgrp(console.terminalDescriptor);
    return foreground < 0 || foreground == getpgrp();
}

bool awaitForeground() {
    while (!inForeground()) {
        const std::sig_atomic_t continuedBefore = console.timesContinued;
        kill(0, SIGTTIN);
        if (console.timesContinued == continuedBefore) return false;
    }
    return true;
}

bool usesAlternateScreen() { return console.outputIsTerminal && console.escapesAllowed; }

bool editsTheLine() {
    return console.inputIsTerminal && (console.escapesAllowed || console.forScreenReader) &&
           (console.terminalAsFound.c_lflag & ECHO) != 0;
}

int terminalWidth() {
    winsize size{};
    if (ioctl(console.terminalDescriptor, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

void applyTypingMode(TypingMode mode, int when) {
    console.typingMode = static_cast<int>(mode);
    if (!console.inputIsTerminal || console.terminalTaken == 0) return;
    termios wanted = console.terminalAsFound;
    if (mode == TypingMode::Quiet) wanted.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (mode == TypingMode::Keys) {
        wanted.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        wanted.c_cc[VMIN] = 1;
        wanted.c_cc[VTIME] = 0;
    }
    tcsetattr(STDIN_FILENO, when, &wanted);
}

void giveTerminalBack(bool gameEnds) {
    if (console.terminalTaken == 0 || !inForeground()) return;
    console.terminalTaken = 0;
    if (console.inputIsTerminal) {
        if (gameEnds) tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &console.terminalAsFound);
    }
    // On the alternate screen the game's text goes with it; elsewhere the shell writes next.
    const bool textStays = !usesAlternateScreen() || console.alternateScreenAbsent;
    if (gameEnds && textStays && console.outputIsTerminal && console.lineOpen != 0) writeToTerminal("\n");
    if (usesAlternateScreen()) writeToTerminal(LEAVE_ALTERNATE_SCREEN);
}

// After a stop or a resize the screen is drawn anew (it begins with its own clear) in place of
// what was still to be written. Both go out with the rest of the output, in one write.
std::optional<std::string> holdTerminal() {
    if (console.terminalDescriptor < 0) return std::nullopt;
    const bool redraw = takeRedrawWanted();
    if (console.terminalTaken != 0 && !redraw) return std::nullopt;
    std::string drawing;
    if (console.terminalTaken == 0) {
        if (!awaitForeground()) return std::nullopt;
        // The modes the player has in the foreground: a shell's line editor sets others while it
        // reads a command, and a job started in the background would see those.
        if (console.inputIsTerminal && tcgetattr(STDIN_FILENO, &console.terminalAsFound) != 0) {
            return std::nullopt;
        }
        console.terminalTaken = 1;
        applyTypingMode(static_cast<TypingMode>(static_cast<int>(console.typingMode)));
        if (usesAlternateScreen()) drawing = ENTER_ALTERNATE_SCREEN;
    }
    return drawing;
}

}  // namespace platform::posix
