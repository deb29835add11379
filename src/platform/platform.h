#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu.h"
#include "pictures.h"
#include "request.h"

// The console as the game meets it: the pieces of a screen out, typing in, and the random draw
// (the save file goes through disk.h). The game says what each piece is, and each port draws it
// its own way without looking into its text; every text is UTF-8 both ways, each port converting
// at its own edge. The build links one port (posix/, win32/, web/); the tests link a recording
// one.
namespace platform {

// Whole lines of text, each ended by its line end. They are on screen before the next prompt,
// pause, key wait or the end of the program.
void writeLines(std::string_view utf8);

// A rule across the screen, `length` equals signs on a line of its own; with a title, a screen's
// header: the title between two such rules, with a space on either side.
void writeRule(int length, std::string_view title = {});

// A menu, on lines of its own: a console writes its entries as text, laid out as the menu says;
// the page keeps each entry whole.
void writeMenu(const Menu& menu);

// The text that asks the player for an answer, which the player types beside, with the request
// it makes (a choice with its menu's range, or a name with its bound); it and everything before
// it are on screen when the game starts reading the answer.
void writePrompt(const Request& asked);

// Takes the console for the game, once, after the presentation is chosen and before the first
// screen: a terminal is taken and asked what it draws and whether it has an alternate screen.
void openConsole();

// Whether the console draws the line and block characters, and the other characters of
// ambiguous width, two columns wide, as consoles set for Chinese may: what openConsole learnt,
// asked of nothing. The pictures are then drawn in their plain form.
bool drawsAmbiguousCharactersWide();

// Which of a picture's two drawings to show: its art, or its plain form.
enum class PictureForm { Art, Plain };

// The drawing of `picture` in that form.
inline std::string_view drawingIn(const Picture& picture, PictureForm form) {
    return form == PictureForm::Plain ? picture.plain : picture.art;
}

// A picture on lines of its own, in the form this console draws it, with an empty line under it
// when `spaceBelow`: the page shows one image by the picture's name, a console the text of its
// drawing.
void writePicture(const Picture& picture, PictureForm form, bool spaceBelow);

void clearScreen();

// A console's pause, waited through. The page pauses in its own time (page_seam-web.h), as it
// answers the other requests below.
void pauseFor(int milliseconds);

// From now on, and before the first screen: plain text and nothing else, for a screen reader or
// a braille display, each piece rendered so (plain_text.h). A terminal then gets no escape
// sequence (no clear, no cursor movement, no alternate screen) and edits typed lines itself.
void writePlainTextOnly();

// Shows `request` and waits for a key press when a person is at the keyboard; the line ends once
// the key has been pressed.
void waitForKey(std::string_view request);

// The next text the player has typed in answer to `asked`, in UTF-8, waiting for some when none
// has arrived; empty once the input has ended. A character is never cut between two chunks. Only
// the console's host (console_host.h) calls it.
std::string readChunk(const Request& asked);

// Waits `milliseconds`, or less when a key is struck at a keyboard: true when one was. A replay
// lets the player stop it so.
bool pauseUnlessKeyStruck(int milliseconds);

// The end of the program: writes what is still to be written and gives the terminal back as the
// game found it, with the last screen left on it when `leaveLastScreen` (after a defeat, so the
// player keeps the fight). False when the console could not be written to; from then on reads
// found the end of the input and pauses passed at once, so the game ended as if the player had
// stopped.
bool closeConsole(bool leaveLastScreen);

// For the command line's help and errors, before any game: whether the player reads Chinese
// (the locale's messages, or the language of Windows), and a message written in the console's
// encoding to the standard output or the standard error, without taking the console.
bool readsChinese();
void writeMessage(std::string_view utf8, bool asError);
// Whether the player's guide is a manual page (man 6 talven); on Windows it is the README.txt
// beside the game.
bool hasManualPages();
// Whether the player starts the game from a command line, which may ask for its help: the page
// hands the game its own arguments alone (a seed, a record to replay).
bool hasCommandLine();
// Whether the port keeps the record of every run, for the player to take: the page does.
bool keepsEveryRecord();

// The run's random numbers: the same seed draws the same numbers in every build.
void seedRandom(std::uint32_t seed);
std::uint32_t drawRandom();

}  // namespace platform
