// On its terminal the game plays on the alternate screen, with its own typing modes, and gives
// the terminal back as it found it, however it ends.
#include "posix_console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace platform::posix {
namespace {

// The signal handlers touch only what is a sig_atomic_t, or is set before they are installed.
termios modesAsFound{};
volatile std::sig_atomic_t taken = 0;  // the alternate screen and the game's typing modes
volatile std::sig_atomic_t modeWanted = 0;
volatile std::sig_atomic_t redrawWanted = 0;
volatile std::sig_atomic_t timesContinued = 0;
// Whether the cursor stands after text on its line (a prompt, say), which the game ends before
// anything else can write there.
volatile std::sig_atomic_t lineOpen = 0;
bool alternateScreenAbsent = false;

constexpr char ENTER_ALTERNATE_SCREEN[] = "\x1b[?1049h";
constexpr char LEAVE_ALTERNATE_SCREEN[] = "\x1b[?1049l";

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

bool takeRedrawWanted() {
    const bool wanted = redrawWanted != 0;
    redrawWanted = 0;
    return wanted;
}

}  // namespace

// A job in the background must not change the terminal: the shell and the foreground job have it.
bool inForeground() {
    const pid_t foreground = tcgetpgrp(session().terminalDescriptor);
    return foreground < 0 || foreground == getpgrp();
}

bool awaitForeground() {
    while (!inForeground()) {
        const std::sig_atomic_t continuedBefore = timesContinued;
        kill(0, SIGTTIN);
        if (timesContinued == continuedBefore) return false;
    }
    return true;
}

bool usesAlternateScreen() { return session().outputIsTerminal && session().escapesAllowed; }

bool playsOnAlternateScreen() { return usesAlternateScreen() && !alternateScreenAbsent; }

void noteAlternateScreenAbsent(bool absent) { alternateScreenAbsent = absent; }

const termios& terminalAsFound() { return modesAsFound; }

bool terminalTaken() { return taken != 0; }

TypingMode typingMode() { return static_cast<TypingMode>(static_cast<int>(modeWanted)); }

void noteShown(std::string_view shown) {
    if (!shown.empty()) lineOpen = shown.back() != '\n' ? 1 : 0;
}

void noteContinued() {
    timesContinued = timesContinued + 1;
    redrawWanted = 1;
}

void noteResized() { redrawWanted = 1; }

bool editsTheLine() {
    return session().inputIsTerminal && (session().escapesAllowed || session().forScreenReader) &&
           (modesAsFound.c_lflag & ECHO) != 0;
}

int terminalWidth() {
    winsize size{};
    if (ioctl(session().terminalDescriptor, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

void applyTypingMode(TypingMode mode, int when) {
    modeWanted = static_cast<int>(mode);
    if (!session().inputIsTerminal || taken == 0) return;
    termios wanted = modesAsFound;
    if (mode == TypingMode::Quiet) wanted.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (mode == TypingMode::Keys) {
        wanted.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        wanted.c_cc[VMIN] = 1;
        wanted.c_cc[VTIME] = 0;
    }
    tcsetattr(STDIN_FILENO, when, &wanted);
}

void giveTerminalBack(bool gameEnds) {
    if (taken == 0 || !inForeground()) return;
    taken = 0;
    if (session().inputIsTerminal) {
        if (gameEnds) tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &modesAsFound);
    }
    // On the alternate screen the game's text goes with it; elsewhere the shell writes next.
    const bool textStays = !playsOnAlternateScreen();
    if (gameEnds && textStays && session().outputIsTerminal && lineOpen != 0) writeToTerminal("\n");
    if (usesAlternateScreen()) writeToTerminal(LEAVE_ALTERNATE_SCREEN);
}

// After a stop or a resize the screen is drawn anew (it begins with its own clear) in place of
// what was still to be written. Both go out with the rest of the output, in one write.
std::optional<std::string> holdTerminal() {
    if (session().terminalDescriptor < 0) return std::nullopt;
    const bool redraw = takeRedrawWanted();
    if (taken != 0 && !redraw) return std::nullopt;
    std::string drawing;
    if (taken == 0) {
        if (!awaitForeground()) return std::nullopt;
        // The modes the player has in the foreground: a shell's line editor sets others while it
        // reads a command, and a job started in the background would see those.
        if (session().inputIsTerminal && tcgetattr(STDIN_FILENO, &modesAsFound) != 0) {
            return std::nullopt;
        }
        taken = 1;
        applyTypingMode(typingMode());
        if (usesAlternateScreen()) drawing = ENTER_ALTERNATE_SCREEN;
    }
    return drawing;
}

}  // namespace platform::posix
