#pragma once

#include "descriptors.h"
#include "line_editor.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <termios.h>

// What the files of the POSIX console offer each other: platform-posix.cpp implements the seam
// with them. Each file calls only those listed above its own, and keeps its part of the state to
// itself, the only file that writes it: the session's facts, the terminal's modes and what it
// shows, the pending output, the typed-ahead keys, the width probe's answers and the prompt being
// answered. The signal handlers go through the terminal's functions that are safe for them.
namespace platform::posix {

// ---- session.cpp: what the game learns once, at the start ------------------------------------
// A terminal counts only when it is the game's controlling terminal: one that belongs to another
// session (setsid) is written to as a file is, and never changed.
struct Session {
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool escapesAllowed = true;    // false for TERM=dumb and for a screen reader
    bool forScreenReader = false;  // plain text, with the game's own line editing
    int terminalDescriptor = -1;   // the terminal the game plays at, if it plays at one
};
// True the first time only, when there is a terminal whose signals the game must then handle.
bool startSession();
const Session& session();
// From now on: no escape sequence, and the game edits typed lines itself.
void presentPlainTextOnly();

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
// The player's own modes, read each time the game takes the terminal in the foreground.
const termios& terminalAsFound();
bool terminalTaken();
// Whether the game edits the prompts' lines itself (for a screen reader too, without moving the
// cursor). Not where the terminal was found with its echo off (an editor's shell buffer, which
// shows what it sends) or is dumb: the kernel then reads each line as it found the terminal,
// and the game echoes nothing of it.
bool editsTheLine();
// Whether the game would play on the alternate screen, which it leaves at the end.
bool usesAlternateScreen();
// Whether it does: the terminal keeps one (it said so, or said nothing and is not known to keep
// none), so the game's text goes when the game does.
bool playsOnAlternateScreen();
void noteAlternateScreenAbsent(bool absent);
// The columns of the terminal's rows; 0 when it does not say.
int terminalWidth();

// AsFound: the player's own modes. Quiet: typing during a pause is kept for the next prompt but
// not shown in the game's text. Keys: each key as it is struck, without echo, for the line
// editor and the key wait.
enum class TypingMode { AsFound, Quiet, Keys };
void applyTypingMode(TypingMode mode, int when = TCSANOW);
TypingMode typingMode();
// Before the game writes or waits: takes the terminal in the foreground (and reads its modes
// there, never the shell's from the background). Returns what goes first when the screen is to
// be drawn anew: the game has just taken the terminal, or was continued or resized.
std::optional<std::string> holdTerminal();
// What the terminal has just shown, the game's output or the echo of the player's typing (the
// game's, or the kernel's): whether its last line is left open.
void noteShown(std::string_view shown);
// These three are async-signal-safe, for the signal handlers. At the end of the game, what was
// typed and not read is dropped, so none of it reaches the shell, and a line left open (a
// prompt's) is ended where the game's text stays on the shell's screen.
void giveTerminalBack(bool gameEnds);
void noteContinued();
void noteResized();

// ---- job_control.cpp: signals and stops ------------------------------------------------------
void installSignalHandlers();

// ---- output.cpp: one write before each wait, and the screen kept for a redraw ---------------
// The game's output: once it has failed, nothing more is written.
void writeBytes(std::string_view bytes);
bool outputLost();
void queueOutput(std::string_view bytes);
void writeEcho(std::string_view echo);
void startNewScreen();
// What the game has written since the last clear, if it was kept.
const std::string* keptScreen();
// When the screen is drawn anew behind a line being typed: that line as it stands at the
// terminal's width, written after the screen.
using LineTypedAgain = std::function<std::string(int width)>;
void flushOutput(const LineTypedAgain& lineTypedAgain = {});

// ---- input.cpp ------------------------------------------------------------------------------
// A read that waits for input even on a non-blocking descriptor, keys read ahead first; 0 at
// the end, -1 on an error. A signal meanwhile writes what is pending, the screen drawn anew.
ssize_t readInput(char* into, std::size_t size, const LineTypedAgain& lineTypedAgain = {});
void takeOneKeyPress();
// Whether a key is struck within `milliseconds`, which it then takes; typing mode is the caller's.
bool keyStruckWithin(int milliseconds);
// What was typed, read as it arrives where the kernel reads the lines (a pipe, a file, a
// terminal the game does not edit on), in UTF-8 and never cutting a character; empty at the end.
std::string readTypedText();
// Keys read but not used: those read after others still kept, and those read before them.
void keepTypedAhead(std::string_view keys);
void putBackTyping(std::string_view keys);

// ---- width_probe.cpp ------------------------------------------------------------------------
// Asks the terminal, once, where its cursor stands after one line character, and whether it has
// an alternate screen. Keys typed meanwhile are kept for the prompts.
void askLineCharacterWidth();
// Whether the terminal answered that it draws the line characters two columns wide, as
// terminals set for Chinese and East Asian fonts do.
bool lineCharactersDrawnWide();

// ---- line_reading.cpp -----------------------------------------------------------------------
// The prompt the next line answers, in the terminal's encoding: the line editor starts beside it.
void awaitAnswerTo(std::string_view prompt);
// One line as the player types it, through the line editor, with its line end, keeping
// `wordBytes` bytes of a word as the save does (0 for no bound); empty at the end of input.
std::string editLine(std::size_t wordBytes);

}  // namespace platform::posix
