#pragma once

#include "game_data.h"
#include "gb18030.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one save slot, in the working directory.
inline constexpr const char* SAVE_FILE = "save.txt";

// The hero's saved numbers in the order the file holds them, after the name: the second line
// holds the first four, the third line the rest.
inline constexpr std::array<std::int32_t Hero::*, 8> SAVED_NUMBERS = {
    &Hero::hp, &Hero::maxHp, &Hero::attack, &Hero::defense,
    &Hero::exp, &Hero::level, &Hero::gold, &Hero::areaIndex,
};
inline constexpr std::size_t NUMBERS_ON_SECOND_LINE = 4;

// More than any save the game writes (a name at its bound and eight numbers); a larger file is
// read as if it ended there, so a planted one cannot stall the game or fill its memory.
inline constexpr std::size_t SAVE_READ_LIMIT = std::size_t{65} * 1024;

// The file's bytes for a hero: three lines ended by CR LF, the name in GB18030 (GBK for
// every name a GBK system can type).
std::string saveFileText(const Hero& saved, const gb18030::Tables& tables);

// Reads the nine fields from a file's bytes into `into`. A field that fails stops the reading;
// it and every later field keep what they held, except that a number with no digits becomes 0
// and an out-of-range one its nearest bound.
void readSaveFields(std::string_view fileBytes, Hero& into, const gb18030::Tables& tables);
