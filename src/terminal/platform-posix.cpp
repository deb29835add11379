// Linux and macOS terminals: ANSI escapes to clear, termios for the key wait, iconv for the
// terminal's encoding. No process is ever spawned.
#include "platform.h"

#include "codec.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <strings.h>
#include <thread>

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

struct InputBuffer {
    char bytes[4096];
    std::size_t next = 0;
    std::size_t end = 0;
    bool ended = false;
};
InputBuffer input;

// A read that waits for input even on a non-blocking descriptor; 0 at the end, -1 on an error.
ssize_t readInput(char* into, std::size_t size) {
    for (;;) {
        const ssize_t received = ::read(STDIN_FILENO, into, size);
        if (received >= 0) return received;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            awaitReady(STDIN_FILENO, POLLIN);
        } else if (errno != EINTR) {
            return received;
        }
    }
}

bool refillInput() {
    if (input.ended || outputLost) return false;
    const ssize_t received = readInput(input.bytes, sizeof input.bytes);
    if (received <= 0) {
        input.ended = true;
        return false;
    }
    input.next = 0;
    input.end = static_cast<std::size_t>(received);
    return true;
}

// The key wait puts the terminal in raw mode; a signal that ends the program meanwhile must
// not leave the player's shell without echo.
termios savedTerminal;
constexpr int TERMINATING_SIGNALS[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restoreTerminalAndDie(int signalNumber) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The key press is read from the terminal itself, past the input buffer: like the command
// processor's "pause", the wait takes a key struck now, and what was typed ahead of it stays for
// the next prompt. One key press may arrive as several bytes (an arrow key's escape sequence, a
// multibyte character); all that arrives together, or within a moment after an escape, is that key.
void takeOneKeyPress() {
    char key[64];
    ssize_t received = 0;
    do {
        received = ::read(STDIN_FILENO, key, sizeof key);
    } while (received < 0 && errno == EINTR);
    if (received == 1 && key[0] == '\x1b') {
        pollfd pending{STDIN_FILENO, POLLIN, 0};
        if (poll(&pending, 1, 50) > 0) {
            [[maybe_unused]] const ssize_t rest = ::read(STDIN_FILENO, key, sizeof key);
        }
    }
}

void waitForKeyPressOnTerminal() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    struct sigaction restoring {};
    restoring.sa_handler = restoreTerminalAndDie;
    sigemptyset(&restoring.sa_mask);
    struct sigaction previous[std::size(TERMINATING_SIGNALS)];
    for (std::size_t i = 0; i < std::size(TERMINATING_SIGNALS); ++i) {
        sigaction(TERMINATING_SIGNALS[i], &restoring, &previous[i]);
    }

    termios raw = savedTerminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
        takeOneKeyPress();
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    }

    for (std::size_t i = 0; i < std::size(TERMINATING_SIGNALS); ++i) {
        sigaction(TERMINATING_SIGNALS[i], &previous[i], nullptr);
    }
}

}  // namespace

void write(std::string_view utf8) {
    const std::string& encoding = terminalEncoding();
    if (encoding == codec::UTF8) {
        writeBytes(utf8);
    } else {
        writeBytes(codec::fromUtf8(utf8, encoding));
    }
}

int peekByte() {
    if (input.next == input.end && !refillInput()) return END_OF_INPUT;
    return static_cast<unsigned char>(input.bytes[input.next]);
}

int takeByte() {
    const int byte = peekByte();
    if (byte != END_OF_INPUT) ++input.next;
    return byte;
}

std::string typedTextToUtf8(std::string_view typed) {
    return codec::toUtf8(typed, terminalEncoding());
}

void clearScreen() {
    // Home, clear the screen, and clear the scrollback too, as a console's "cls" does.
    writeBytes("\x1b[H\x1b[2J\x1b[3J");
}

void pauseFor(int milliseconds) {
    if (outputLost) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void waitForKey() {
    write("请按任意键继续. . .");
    if (isatty(STDIN_FILENO) == 1 && !outputLost) waitForKeyPressOnTerminal();
    writeBytes("\n");
}

bool outputFailed() { return outputLost; }

void seedRandom(std::uint32_t seed) {
    std::srand(seed);
}

std::int32_t drawRandom() {
    return std::rand();
}

}  // namespace platform
