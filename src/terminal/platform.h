#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's only contact with the machine it runs on. The build links one implementation file
// per platform (platform-posix.cpp, platform-win32.cpp); the tests link a recording one.
namespace platform {

inline constexpr int END_OF_INPUT = -1;

// Writes UTF-8 text to the console as the console reads it. It is on screen before the next
// read, pause, key wait or the end of the program.
void write(std::string_view utf8);

// Standard input as one byte stream. `peekByte` looks at the next byte without taking it;
// both give END_OF_INPUT once the input has ended.
int peekByte();
int takeByte();

// Typed bytes arrive in the console's encoding; this turns them into the program's UTF-8.
std::string typedTextToUtf8(std::string_view typed);

void clearScreen();
void pauseFor(int milliseconds);

// Asks for a key press, and waits for one when a person is at the keyboard.
void waitForKey();

// The end of the program: writes what is still to be written and gives the terminal back as the
// game found it. False when the console could not be written to; from then on reads found the
// end of the input and pauses passed at once, so the game ended as if the player had stopped.
bool closeConsole();

void seedRandom(std::uint32_t seed);
// A non-negative random number.
std::int32_t drawRandom();

}  // namespace platform
