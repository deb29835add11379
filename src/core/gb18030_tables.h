#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The tables of the GB18030 codec, made from glibc's by tools/make_gb18030_tables.cpp.
namespace gb18030 {

inline constexpr std::size_t TWO_BYTE_CODES = std::size_t{126} * 190;  // lead 81 to FE, 190 trails each
inline constexpr std::size_t TWO_BYTE_BEYOND_BMP = 6;
inline constexpr std::size_t FOUR_BYTE_RUNS = 218;
inline constexpr std::uint32_t FOUR_BYTE_BMP_CODES = 39420;  // 81 30 81 30 to 84 31 A4 39

// A two-byte code, by its index in TWO_BYTE_DELTAS, that stands for a character past U+FFFF.
struct TwoByteBeyondBmp {
    std::uint16_t index;
    std::uint32_t character;
};

// Four-byte codes from `firstIndex` on stand for consecutive characters from `firstCharacter`.
struct FourByteRun {
    std::uint32_t firstIndex;
    std::uint16_t firstCharacter;
};

// Each two-byte code's character less the one before it. The browser's build leaves them out of
// the program (nothing there calls builtInTables) and fetches the same numbers as a file.
extern const std::array<std::uint16_t, TWO_BYTE_CODES> TWO_BYTE_DELTAS;
extern const std::array<TwoByteBeyondBmp, TWO_BYTE_BEYOND_BMP> TWO_BYTE_BEYOND_BMP_CODES;
extern const std::array<FourByteRun, FOUR_BYTE_RUNS> FOUR_BYTE_BMP_RUNS;

}  // namespace gb18030
