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
// The length of the character that typed bytes start with; 0 while more of it is to come. A
// byte that starts no character is one of its own.
std::size_t typedCharacterLength(std::string_view bytes);
// The columns a whole character takes on the screen.
int typedCharacterColumns(std::string_view character);

// ---- output.cpp: one write before each wait, and the screen kept for a redraw ---------------
// Once output has failed (closed, full, a pipe nobody reads) no one can see the game: it then
// ends as at the end of input, and the program's status says so.
extern bool outputLost;
// Blocks until the descriptor is ready, for a parent that left it non-blocking.
void awaitReady(int descriptor, short events);
// Writes all of `bytes`, waiting where the descriptor is full; false when it cannot.
bool writeAllTo(int descriptor, std::string_view bytes);
// The game's output: once it has failed, nothing more is written.
void writeBytes(std::string_view bytes);
void queueOutput(std::string_view bytes);
void startNewScreen();
// What the game has written since the last clear, if it was kept.
const std::string* keptScreen();
// Replaces what is still to be written by `before`, the whole kept screen and the line being
// typed at its prompt; when the screen was not kept, `before` goes in front of what is pending.
void redrawScreen(std::string before);
void flushOutput();

// ---- terminal.cpp: taken only in the foreground, given back however the game ends -----------
// Whether the game edits the prompts' lines itself. Not where the terminal was found with its
// echo off (an editor's shell buffer, which shows what it sends) or is dumb: the kernel then
// reads each line as it found the terminal, and the game echoes nothing of it.
bool editsTheLine();
// Set once, at the start. A terminal counts only when it is the game's controlling terminal: one
// that belongs to another session (setsid) is written to as a file is, and never changed.
extern bool inputIsTerminal;
extern bool outputIsTerminal;
extern bool escapesAllowed;  // false for TERM=dumb
extern int terminalDescriptor;  // the terminal the game plays at, if it plays at one
extern termios terminalAsFound;
extern volatile std::sig_atomic_t terminalTaken;

inline constexpr std::string_view CLEAR_ON_TERMINAL = "\x1b[H\x1b[2J";

// Whether the game plays on the alternate screen, which it leaves at the end.
bool usesAlternateScreen();

// AsFound: the player's own modes. Quiet: typing during a pause is kept for the next prompt but
// not shown in the game's text. Keys: each key as it is struck, without echo, for the line
// editor and the key wait.
enum class TypingMode { AsFound, Quiet, Keys };
void applyTypingMode(TypingMode mode, int when = TCSANOW);
// Before the game writes or waits: takes the terminal in the foreground (and reads its modes
// there, never the shell's from the background), and after a stop or a resize draws the screen
// anew.
void holdTerminal();
// Only async-signal-safe calls: the signal handlers use it too. At the end of the game, what was
// typed and not read is dropped, so none of it reaches the shell.
void giveTerminalBack(bool gameEnds);

// ---- job_control.cpp: signals, stops and the foreground -------------------------------------
bool inForeground();
bool awaitForeground();
// True once, after each time the game was continued or its window resized.
bool takeRedrawWanted();
void installSignalHandlers();

// ---- input.cpp ------------------------------------------------------------------------------
// A read that waits for input even on a non-blocking descriptor; 0 at the end, -1 on an error.
ssize_t readInput(char* into, std::size_t size);
void takeOneKeyPress();

// ---- line_editor.cpp: the prompts' typing at a terminal -------------------------------------
// One line as the player types it, echoed and edited character by character, with its line end;
// empty at the end of input.
std::string editLine();
// What the line holds so far, as echoed, for a redraw of the screen.
extern std::string lineBeingEdited;

// Runs once, before the game first touches the console.
void ensureSession();

}  // namespace platform::posix
