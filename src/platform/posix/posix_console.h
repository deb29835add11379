#pragma once

#include <csignal>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <termios.h>

// What the files of the POSIX console share: platform-posix.cpp implements the seam with them.
namespace platform::posix {

// ---- encoding.cpp: the terminal's encoding, from the locale --------------------------------
std::string toTerminalEncoding(std::string_view utf8);
std::string fromTerminalEncoding(std::string_view typed);

// ---- output.cpp: one write before each wait, and the screen kept for a redraw ---------------
// Once output has failed (closed, full, a pipe nobody reads) no one can see the game: it then
// ends as at the end of input, and the program's status says so.
extern bool outputLost;
void writeBytes(std::string_view bytes);
void queueOutput(std::string_view bytes);
void startNewScreen();
// What the game has written since the last clear, if it was kept.
const std::string* keptScreen();
// Replaces what is still to be written by `before` and the whole kept screen; when the screen
// was not kept, `before` goes in front of what is pending.
void redrawScreen(std::string before);
void flushOutput();

// ---- terminal.cpp: taken only in the foreground, given back however the game ends -----------
extern bool inputIsTerminal;
extern bool outputIsTerminal;
extern int terminalDescriptor;  // the terminal the game plays at, if it plays at one
extern termios terminalAsFound;
extern volatile std::sig_atomic_t terminalTaken;

inline constexpr std::string_view CLEAR_ON_TERMINAL = "\x1b[H\x1b[2J";

enum class TypingMode { AsFound, Quiet, OneKey };
void applyTypingMode(TypingMode mode, int when = TCSANOW);
// Before the game writes or waits: takes the terminal, and after a stop draws the screen anew.
void holdTerminal();
// Only async-signal-safe calls: the signal handlers use it too.
void giveTerminalBack();

// ---- job_control.cpp: signals, stops and the foreground -------------------------------------
bool inForeground();
bool awaitForeground();
// True once, after each time the game was continued.
bool takeResumed();
void installSignalHandlers();

// ---- input.cpp ------------------------------------------------------------------------------
// A read that waits for input even on a non-blocking descriptor; 0 at the end, -1 on an error.
ssize_t readInput(char* into, std::size_t size);
void takeOneKeyPress();
// Blocks until the descriptor is ready, for a parent that left it non-blocking.
void awaitReady(int descriptor, short events);

// Runs once, before the game first touches the console.
void ensureSession();

}  // namespace platform::posix
