#pragma once

#include "gb18030_tables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// GB18030, the encoding of the save file and of Chinese terminals, and GBK, its two-byte part.
// Pure and table-driven, so every machine writes and reads the same bytes. Whatever has no code
// becomes "?" and the rest of the text still converts: a character with no code in the encoding,
// each byte that is no UTF-8, and a byte that starts no code (the code is then looked for
// again from the next byte, as glibc's iconv is used to).
namespace gb18030 {

enum class Repertoire {
    Gb18030,
    Gbk,  // the one- and two-byte codes, for a GBK terminal: what needs four bytes has no code
};

// The two-byte codes both ways, which every conversion reads. They are most of the codec's size,
// so its callers hand them over: a native build unfolds the deltas it carries, the page those it
// fetches once its first screen is up.
struct Tables {
    std::array<char32_t, TWO_BYTE_CODES> characterOfCode{};
    std::array<std::uint16_t, 0x10000> codeOfBmpCharacter{};  // index + 1; 0 for none
};

std::unique_ptr<const Tables> unfoldTables(const std::array<std::uint16_t, TWO_BYTE_CODES>& deltas);
// The tables of the deltas this program carries, unfolded the first time they are asked for.
const Tables& builtInTables();

std::string fromUtf8(std::string_view utf8, const Tables& tables,
                     Repertoire repertoire = Repertoire::Gb18030);
std::string toUtf8(std::string_view bytes, const Tables& tables);

// How many bytes the code that `bytes` starts with takes, as keys arrive one byte after another:
// 0 while more of it may still come, 1 for a single-byte code or for a byte that starts none.
std::size_t typedCodeLength(std::string_view bytes);

// The whole codes (and bytes that start none) at the start of `bytes`, in UTF-8, taken out of
// it: what is left may be the start of a code whose other bytes are still to come.
std::string takeWholeCodes(std::string& bytes, const Tables& tables);

}  // namespace gb18030
