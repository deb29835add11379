#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The console as the game meets it: text out, typing in, clears, pauses, key waits and the
// random draw (the save file goes through disk.h). The build links one implementation per
// platform (platform-posix.cpp, platform-win32.cpp, platform-web.cpp); the tests link a
// recording one.
namespace platform {

// Writes UTF-8 text to the console as the console reads it. It is on screen before the next
// prompt, pause, key wait or the end of the program.
void write(std::string_view utf8);

// Writes the text that asks the player for an answer; it and everything before it are on screen
// when the game starts reading the answer.
void writePrompt(std::string_view utf8);

// Writes a picture, its lines as `write` writes them, with what it shows for those who cannot see
// it: the page draws it as one image that scales, a console as the text it is.
void writePicture(std::string_view name, std::string_view utf8);

// What the game waits for when it reads: the number of a choice, or the hero's name. The page
// offers the keys that fit; a console reads both alike.
enum class Answer { Number, Name };

// The next bytes the player has typed, waiting for some when none have arrived; empty once the
// input has ended. Only the console's input stream calls it.
std::string readChunk(Answer awaited);

// Typed bytes arrive in the console's encoding; this turns them into the program's UTF-8.
std::string typedTextToUtf8(std::string_view typed);

void clearScreen();
void pauseFor(int milliseconds);

// Asks for a key press, and waits for one when a person is at the keyboard.
void waitForKey();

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

void seedRandom(std::uint32_t seed);
// A non-negative random number.
std::int32_t drawRandom();

}  // namespace platform
