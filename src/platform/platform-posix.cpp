// Linux and macOS terminals: ANSI escapes to clear, termios for the key wait, iconv for the
// terminal's encoding. On a terminal the game plays on the alternate screen and gives the
// terminal back as it found it, however it ends. Output is collected and written once before
// each wait. No process is ever spawned.
#include "platform.h"

#include "codec.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <strings.h>

namespace platform {
namespace {

bool namesUtf8OrAscii(const char* codeset) {
    // The C and POSIX locales name plain ASCII; their terminals are UTF-8 in practice.
    for (const char* name : {"UTF-8", "UTF8", "ANSI_X3.4-1968", "US-ASCII", "ASCII", "646"}) {
        if (strcasecmp(codeset, name) == 0) return true;
    }
    return false;
}

const std::string& terminalEncoding() {
    static const std::string encoding = [] {
        std::setlocale(LC_CTYPE, "");
        const char* codeset = nl_langinfo(CODESET);
        if (codeset == nullptr || *codeset == '\0' || namesUtf8OrAscii(codeset)) {
            return std::string(codec::UTF8);
        }
        return std::string(codeset);
    }();
    return encoding;
}

// ---- Output --------------------------------------------------------------------------------

// Once output has failed (closed, full, a pipe nobody reads) no one can see the game: it then
// ends as at the end of input, and the program's status says so.
bool outputLost = false;

// Blocks until the descriptor is ready, for a parent that left it non-blocking.
void awaitReady(int descriptor, short events) {
    pollfd ready{descriptor, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

void writeBytes(std::string_view bytes) {
    // Under a file-size limit, output to a file that reaches it must fail, not end the game.
    static const bool fileSizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)fileSizeSignalIgnored;
    while (!bytes.empty() && !outputLost) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            awaitReady(STDOUT_FILENO, POLLOUT);
            continue;
        }
        if (written <= 0) {
            outputLost = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Whether the game plays at a terminal; set once, before the signal handlers that read them.
bool inputIsTerminal = false;
bool outputIsTerminal = false;

// What the game has written since the last wait, and since the last clear: the first goes out
// in one write before the next wait, the second is drawn again when the game is resumed after a
// stop. A screen that never clears (the shop) stops being kept past a bound.
std::string pendingOutput;
std::string screenSinceClear;
bool screenKept = true;
constexpr std::size_t SCREEN_KEPT_BYTES = std::size_t{256} * 1024;

void queueOutput(std::string_view bytes) {
    pendingOutput += bytes;
    if (!screenKept || !outputIsTerminal) return;
    screenSinceClear += bytes;
    if (screenSinceClear.size() > SCREEN_KEPT_BYTES) {
        screenKept = false;
        screenSinceClear.clear();
    }
}

// ---- The terminal: taken only in the foreground, given back however the game ends ----------

constexpr char ENTER_ALTERNATE_SCREEN[] = "\x1b[?1049h";
constexpr std::string_view CLEAR_ON_TERMINAL = "\x1b[H\x1b[2J";
constexpr char LEAVE_ALTERNATE_SCREEN[] = "\x1b[?1049l";

enum class TypingMode { AsFound, Quiet, OneKey };

// Read by the signal handlers, so plain values set before the handlers are installed.
termios terminalAsFound{};
int terminalDescriptor = -1;  // the terminal the game plays at, if it plays at one
volatile std::sig_atomic_t typingMode = static_cast<int>(TypingMode::AsFound);
// Whether the game has the terminal: the alternate screen, and its typing mode.
volatile std::sig_atomic_t terminalTaken = 0;
volatile std::sig_atomic_t resumedAfterStop = 0;
volatile std::sig_atomic_t timesContinued = 0;

// A job in the background must not change the terminal: the shell and the foreground job have it.
bool inForeground() {
    const pid_t foreground = tcgetpgrp(terminalDescriptor);
    return foreground < 0 || foreground == getpgrp();
}

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

// Quiet: typing during a pause is kept for the next prompt but not shown in the game's text.
// OneKey: the key wait takes one key as it is struck, without Enter and without echo.
void applyTypingMode(TypingMode mode, int when = TCSANOW) {
    typingMode = static_cast<int>(mode);
    if (!inputIsTerminal || terminalTaken == 0) return;
    termios wanted = terminalAsFound;
    if (mode == TypingMode::Quiet) wanted.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (mode == TypingMode::OneKey) {
        wanted.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        wanted.c_cc[VMIN] = 1;
        wanted.c_cc[VTIME] = 0;
    }
    tcsetattr(STDIN_FILENO, when, &wanted);
}

// Only async-signal-safe calls: the handlers use it too. From the background it touches nothing.
void giveTerminalBack() {
    if (terminalTaken == 0 || !inForeground()) return;
    terminalTaken = 0;
    if (inputIsTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &terminalAsFound);
    if (outputIsTerminal) writeToTerminal(LEAVE_ALTERNATE_SCREEN);
}

// Stops the game, as a job that wants its terminal stops, until the shell brings it to the
// foreground. False when nothing can: the stop was ignored, or no shell is left to continue it.
bool awaitForeground() {
    while (!inForeground()) {
        const std::sig_atomic_t continuedBefore = timesContinued;
        kill(0, SIGTTIN);
        if (timesContinued == continuedBefore) return false;
    }
    return true;
}

// Before the game writes or waits: it takes the terminal, in the foreground, and after a stop
// draws its screen anew (the screen begins with its own clear) in place of what was still to be
// written. Both go out with the rest of the output, in one write.
void holdTerminal() {
    if (terminalDescriptor < 0) return;
    const bool resumed = resumedAfterStop != 0;
    resumedAfterStop = 0;
    if (terminalTaken != 0 && !resumed) return;
    std::string drawing;
    if (terminalTaken == 0) {
        if (!awaitForeground()) return;
        terminalTaken = 1;
        applyTypingMode(static_cast<TypingMode>(static_cast<int>(typingMode)));
        if (outputIsTerminal) drawing = ENTER_ALTERNATE_SCREEN;
    }
    if (screenKept && outputIsTerminal) {
        drawing += screenSinceClear;
        pendingOutput.clear();
    }
    pendingOutput.insert(0, drawing);
}

void flushOutput() {
    holdTerminal();
    if (pendingOutput.empty()) return;
    writeBytes(pendingOutput);
    pendingOutput.clear();
}

// Every signal whose default ends the process and that a program may catch, crashes included:
// the terminal is given back, then the signal does what it would have done. (A closed pipe is a
// failed write instead: SIGPIPE is ignored.)
constexpr int ENDING_SIGNALS[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
    // Linux's own; macOS has none of them.
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

extern "C" void giveTerminalBackAndEnd(int signalNumber) {
    giveTerminalBack();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);  // delivered, by default, as soon as the handler returns
}

// Ctrl-Z: the shell gets its terminal as it was, and the game stops.
extern "C" void stopWithTerminalGivenBack(int) {
    const int savedErrno = errno;
    giveTerminalBack();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    std::signal(SIGTSTP, stopWithTerminalGivenBack);
    errno = savedErrno;
}

// Continued, in the foreground (`fg`) or the background (`bg`): the read or pause it interrupts
// takes the terminal back once the game is in the foreground again.
extern "C" void noteContinued(int) {
    timesContinued = timesContinued + 1;
    resumedAfterStop = 1;
}

// A signal that was ignored when the game started (nohup, trap '' INT) stays ignored.
void installHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction found {};
    if (sigaction(signalNumber, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Not restarted: an interrupted read or pause learns of a stop and redraws the screen.
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

// Runs once, before the game first touches the console.
bool startSession() {
    // A write to a closed pipe then fails, as any failed output does, and the game ends with 1.
    std::signal(SIGPIPE, SIG_IGN);
    inputIsTerminal = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &terminalAsFound) == 0;
    outputIsTerminal = isatty(STDOUT_FILENO) == 1;
    if (!inputIsTerminal && !outputIsTerminal) return true;
    terminalDescriptor = inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
    for (const int signalNumber : ENDING_SIGNALS) {
        installHandler(signalNumber, giveTerminalBackAndEnd);
    }
    installHandler(SIGTSTP, stopWithTerminalGivenBack);
    installHandler(SIGCONT, noteContinued);
    return true;
}

void ensureSession() {
    static const bool started = startSession();
    (void)started;
}

// ---- Input ---------------------------------------------------------------------------------

// A read that waits for input even on a non-blocking descriptor; 0 at the end, -1 on an error.
ssize_t readInput(char* into, std::size_t size) {
    for (;;) {
        const ssize_t received = ::read(STDIN_FILENO, into, size);
        if (received >= 0) return received;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            awaitReady(STDIN_FILENO, POLLIN);
        } else if (errno == EINTR) {
            flushOutput();
        } else {
            return received;
        }
    }
}

// The key press is read from the terminal itself, past the input buffer: like the command
// processor's "pause", the wait takes a key struck now, and what was typed ahead of it stays for
// the next prompt. One key press may arrive as several bytes (an arrow key's escape sequence, a
// multibyte character); all that arrives together, or within a moment after an escape, is that key.
void takeOneKeyPress() {
    char key[64];
    const ssize_t received = readInput(key, sizeof key);
    if (received == 1 && key[0] == '\x1b') {
        pollfd pending{STDIN_FILENO, POLLIN, 0};
        if (poll(&pending, 1, 50) > 0) {
            [[maybe_unused]] const ssize_t rest = ::read(STDIN_FILENO, key, sizeof key);
        }
    }
}

}  // namespace

void write(std::string_view utf8) {
    ensureSession();
    const std::string& encoding = terminalEncoding();
    if (encoding == codec::UTF8) {
        queueOutput(utf8);
    } else {
        queueOutput(codec::fromUtf8(utf8, encoding));
    }
}

void writePrompt(std::string_view utf8) {
    write(utf8);
    flushOutput();
}

std::string readChunk() {
    ensureSession();
    flushOutput();
    if (outputLost) return {};
    char bytes[4096];
    const ssize_t received = readInput(bytes, sizeof bytes);
    return received > 0 ? std::string(bytes, static_cast<std::size_t>(received)) : std::string();
}

std::string typedTextToUtf8(std::string_view typed) {
    return codec::toUtf8(typed, terminalEncoding());
}

void clearScreen() {
    ensureSession();
    screenSinceClear.clear();
    screenKept = true;
    // Home and clear the screen. Through a pipe the scrollback is cleared too, as a console's
    // "cls" does; on a terminal the game has the alternate screen, which has none, and the
    // player's own scrollback must stay.
    queueOutput(outputIsTerminal ? CLEAR_ON_TERMINAL : "\x1b[H\x1b[2J\x1b[3J");
}

void pauseFor(int milliseconds) {
    ensureSession();
    flushOutput();
    if (outputLost) return;
    applyTypingMode(TypingMode::Quiet);
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) flushOutput();
    applyTypingMode(TypingMode::AsFound);
}

void waitForKey() {
    write("请按任意键继续. . .");
    flushOutput();
    if (inputIsTerminal && !outputLost) {
        // Keys struck before the wait began (during a fight, say) must not end it unseen.
        applyTypingMode(TypingMode::OneKey, TCSAFLUSH);
        takeOneKeyPress();
        applyTypingMode(TypingMode::AsFound);
    }
    write("\n");
}

bool closeConsole(bool leaveLastScreen) {
    ensureSession();
    flushOutput();
    const bool hadTerminal = terminalTaken != 0;
    giveTerminalBack();
    // What the game showed last stays on the shell's screen, below what was there, uncleared.
    if (leaveLastScreen && hadTerminal && outputIsTerminal && screenKept && inForeground()) {
        std::string_view shown = screenSinceClear;
        if (shown.starts_with(CLEAR_ON_TERMINAL)) shown.remove_prefix(CLEAR_ON_TERMINAL.size());
        writeBytes(shown);
    }
    return !outputLost;
}

void seedRandom(std::uint32_t seed) {
    std::srand(seed);
}

std::int32_t drawRandom() {
    return std::rand();
}

}  // namespace platform
