#pragma once

#include "descriptors.h"
#include "line_editor.h"

#include <csignal>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <termios.h>

// What the files of the POSIX console share: platform-posix.cpp implements the seam with them.
// Each file calls only those listed above its own: the encoding, the terminal, job control, the
// output, the input, the width probe and the reading of a line. Each part of the state has one
// writer: the typed-ahead keys the input, the pending output (and whether the last line shown is
// open) the output, the line being edited the reading of a line; the signal handlers set their
// flags and give the terminal back.
namespace platform::posix {

// Everything the console knows, in one place. The signal handlers read it too: what they touch
// is set before they are installed, or is a sig_atomic_t.
struct ConsoleState {
    // Set once, at the start. A terminal counts only when it is the game's controlling terminal:
    // one that belongs to another session (setsid) is written to as a file is, and never changed.
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool escapesAllowed = true;  // false for TERM=dumb and for a screen reader
    bool forScreenReader = false;  // plain text, with the game's own line editing
    std::size_t wordBytesAwaited = 0;  // the prompt's bound on a word of its answer, for the editor
    int terminalDescriptor = -1;  // the terminal the game plays at, if it plays at one

    // The player's own modes, read each time the game takes the terminal in the foreground.
    termios terminalAsFound{};
    // Asked of the terminal when the game first takes it: whether it draws the line and block
    // characters two columns wide, as terminals set for Chinese and East Asian fonts do.
    bool lineCharactersAsked = false;
    bool ambiguousCharactersWide = false;
    bool alternateScreenAbsent = false;  // the terminal said so, or is known to keep none

    // Written once before each wait. What has been written since the last clear is kept too, to
    // draw the screen anew after a stop; a screen that never clears (the shop) stops being kept
    // past a bound. Once output has failed (closed, full, a pipe nobody reads) no one can see the
    // game: it then ends as at the end of input, and the program's status says so.
    std::string pendingOutput;
    std::string screenSinceClear;
    bool screenKept = true;
    std::string lastLineWritten;  // since the last line end: where a prompt leaves the cursor
    bool outputLost = false;

    // Keys read but not yet used: what was typed behind a line's end, or while the game waited
    // for the terminal's answer.
    std::string typedAhead;
    std::string undecodedTyping;  // the first bytes of a character whose rest is still to come
    LineEditor lineBeingEdited;

    // Set by the signal handlers. Whether the game has the terminal (the alternate screen and its
    // typing mode), the typing mode it wants, and what happened since the last wait.
    volatile std::sig_atomic_t terminalTaken = 0;
    volatile std::sig_atomic_t typingMode = 0;
    volatile std::sig_atomic_t redrawWanted = 0;
    volatile std::sig_atomic_t timesContinued = 0;
    // Whether the terminal's cursor stands after text on its line (a prompt, say), which the
    // game ends before anything else can write there.
    volatile std::sig_atomic_t lineOpen = 0;
};

extern ConsoleState console;  // in platform-posix.cpp, which sets it up

// ---- encoding.cpp: the terminal's encoding, from the locale --------------------------------
TypedEncoding typedEncoding();
std::string toTerminalEncoding(std::string_view utf8);
// Typed text in UTF-8; a character cut off at the end of it is shown as "?".
std::string fromTerminalEncoding(std::string_view typed);
// The whole characters at the start of `typed`, in UTF-8, taken out of it: what is left is the
// start of a character whose other bytes are still to come.
std::string takeWholeCharacters(std::string& typed);
// Whether the locale counts the line characters two columns wide (glibc's GBK and GB18030 do).
bool localeCountsLineCharactersWide();

// ---- terminal.cpp: taken only in the foreground, given back however the game ends -----------
inline constexpr std::string_view CLEAR_ON_TERMINAL = "\x1b[H\x1b[2J";

bool inForeground();
// Stops the game, as a job that wants its terminal stops, until the shell brings it to the
// foreground. False when nothing can: the stop was ignored, or no shell is left to continue it.
bool awaitForeground();
// Whether the game edits the prompts' lines itself (for a screen reader too, without moving the
// cursor). Not where the terminal was found with its echo off (an editor's shell buffer, which
// shows what it sends) or is dumb: the kernel then reads each line as it found the terminal,
// and the game echoes nothing of it.
bool editsTheLine();
// Whether the game plays on the alternate screen, which it leaves at the end.
bool usesAlternateScreen();
// The columns of the terminal's rows; 0 when it does not say.
int terminalWidth();

// AsFound: the player's own modes. Quiet: typing during a pause is kept for the next prompt but
// not shown in the game's text. Keys: each key as it is struck, without echo, for the line
// editor and the key wait.
enum class TypingMode { AsFound, Quiet, Keys };
void applyTypingMode(TypingMode mode, int when = TCSANOW);
// Before the game writes or waits: takes the terminal in the foreground (and reads its modes
// there, never the shell's from the background). Returns what goes first when the screen is to
// be drawn anew: the game has just taken the terminal, or was continued or resized.
std::optional<std::string> holdTerminal();
// Only async-signal-safe calls: the signal handlers use it too. At the end of the game, what was
// typed and not read is dropped, so none of it reaches the shell, and a line left open (a
// prompt's) is ended where the game's text stays on the shell's screen.
void giveTerminalBack(bool gameEnds);

// ---- job_control.cpp: signals and stops ------------------------------------------------------
void installSignalHandlers();

// ---- output.cpp: one write before each wait, and the screen kept for a redraw ---------------
// The game's output: once it has failed, nothing more is written.
void writeBytes(std::string_view bytes);
void queueOutput(std::string_view bytes);
// What the terminal has just shown, the game's output or the echo of the player's typing (the
// game's, or the kernel's): whether its last line is left open.
void noteShown(std::string_view shown);
void writeEcho(std::string_view echo);
void startNewScreen();
// What the game has written since the last clear, if it was kept.
const std::string* keptScreen();
void flushOutput();

// ---- input.cpp ------------------------------------------------------------------------------
// A read that waits for input even on a non-blocking descriptor, keys read ahead first; 0 at
// the end, -1 on an error.
ssize_t readInput(char* into, std::size_t size);
void takeOneKeyPress();
// What was typed, read as it arrives where the kernel reads the lines (a pipe, a file, a
// terminal the game does not edit on), in UTF-8 and never cutting a character; empty at the end.
std::string readTypedText();
// Keys read but not used: those read after others still kept, and those read before them.
void keepTypedAhead(std::string_view keys);
void putBackTyping(std::string_view keys);

// ---- width_probe.cpp ------------------------------------------------------------------------
// Asks the terminal, once, where its cursor stands after one line character, and remembers
// whether that took two columns. Keys typed meanwhile are kept for the prompts.
void askLineCharacterWidth();

// ---- line_reading.cpp -----------------------------------------------------------------------
// One line as the player types it, through the line editor, with its line end; empty at the
// end of input.
std::string editLine();

// Runs once, before the game first touches the console.
void ensureSession();

}  // namespace platform::posix
