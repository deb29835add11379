#pragma once

#include "game_data.h"

#include <string>
#include <string_view>

// The one save slot, in the working directory.
inline constexpr const char* SAVE_FILE = "save.txt";

// The file's bytes for a hero: three lines ended by CR LF, the name in GBK.
std::string saveFileText(const Hero& saved);

// Reads the nine fields from a file's bytes into `into`. A field that fails stops the reading;
// it and every later field keep what they held, except that a number with no digits becomes 0
// and an out-of-range one its nearest bound.
void readSaveFields(std::string_view fileBytes, Hero& into);
