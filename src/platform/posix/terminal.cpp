// On its terminal the game plays on the alternate screen, with its own typing modes, and gives
// the terminal back as it found it, however it ends.
#include "posix_console.h"

#include <unistd.h>

namespace platform::posix {

bool inputIsTerminal = false;
bool outputIsTerminal = false;
bool escapesAllowed = true;
int terminalDescriptor = -1;
// Read by the signal handlers, so plain values set before the handlers are installed.
termios terminalAsFound{};
// Whether the game has the terminal: the alternate screen, and its typing mode.
volatile std::sig_atomic_t terminalTaken = 0;

namespace {

constexpr char ENTER_ALTERNATE_SCREEN[] = "\x1b[?1049h";
constexpr char LEAVE_ALTERNATE_SCREEN[] = "\x1b[?1049l";

volatile std::sig_atomic_t typingMode = static_cast<int>(TypingMode::AsFound);

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

}  // namespace

bool usesAlternateScreen() { return outputIsTerminal && escapesAllowed; }

bool editsTheLine() {
    return inputIsTerminal && escapesAllowed && (terminalAsFound.c_lflag & ECHO) != 0;
}

void applyTypingMode(TypingMode mode, int when) {
    typingMode = static_cast<int>(mode);
    if (!inputIsTerminal || terminalTaken == 0) return;
    termios wanted = terminalAsFound;
    if (mode == TypingMode::Quiet) wanted.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (mode == TypingMode::Keys) {
        wanted.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        wanted.c_cc[VMIN] = 1;
        wanted.c_cc[VTIME] = 0;
    }
    tcsetattr(STDIN_FILENO, when, &wanted);
}

void giveTerminalBack(bool gameEnds) {
    if (terminalTaken == 0 || !inForeground()) return;
    terminalTaken = 0;
    if (inputIsTerminal) {
        if (gameEnds) tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalAsFound);
    }
    if (usesAlternateScreen()) writeToTerminal(LEAVE_ALTERNATE_SCREEN);
}

// After a stop or a resize the screen is drawn anew (it begins with its own clear) in place of
// what was still to be written. Both go out with the rest of the output, in one write.
void holdTerminal() {
    if (terminalDescriptor < 0) return;
    const bool redraw = takeRedrawWanted();
    if (terminalTaken != 0 && !redraw) return;
    std::string drawing;
    if (terminalTaken == 0) {
        if (!awaitForeground()) return;
        // The modes the player has in the foreground: a shell's line editor sets others while it
        // reads a command, and a job started in the background would see those.
        if (inputIsTerminal && tcgetattr(STDIN_FILENO, &terminalAsFound) != 0) return;
        terminalTaken = 1;
        applyTypingMode(static_cast<TypingMode>(static_cast<int>(typingMode)));
        if (usesAlternateScreen()) drawing = ENTER_ALTERNATE_SCREEN;
    }
    redrawScreen(std::move(drawing));
}

}  // namespace platform::posix
