// Writes src/core/gb18030_tables.cpp, the tables of the game's GB18030 codec, from glibc's iconv,
// and the two-byte table again as the binary the page fetches (16-bit numbers, least
// significant byte first):
//   c++ -std=c++20 -O2 tools/make_gb18030_tables.cpp -o make_gb18030_tables &&
//   ./make_gb18030_tables src/core/gb18030_two_byte_deltas.bin > src/core/gb18030_tables.cpp
// glibc leaves 24 private-use characters without a code. GB18030-2022 gave 18 of them the
// four-byte codes that glibc leaves undecoded; they are added here, so that names holding them
// survive a save. The six left over have no code in either.
#include "../src/core/gb18030_tables.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using gb18030::FOUR_BYTE_BMP_CODES;
using gb18030::FOUR_BYTE_RUNS;
using gb18030::TWO_BYTE_BEYOND_BMP;
using gb18030::TWO_BYTE_CODES;

// The four-byte index of a code, and the private-use characters GB18030-2022 put there.
struct Assigned {
    int firstIndex;
    std::vector<std::uint32_t> characters;
};
int fourByteIndex(int b1, int b2, int b3, int b4) {
    return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}
const std::array<Assigned, 2> ASSIGNED_IN_2022 = {{
    {fourByteIndex(0x82, 0x35, 0x90, 0x37),
     {0xE81E, 0xE826, 0xE82B, 0xE82C, 0xE832, 0xE843, 0xE854, 0xE864}},
    {fourByteIndex(0x84, 0x31, 0x82, 0x36),
     {0xE78D, 0xE78E, 0xE78F, 0xE790, 0xE791, 0xE792, 0xE793, 0xE794, 0xE795, 0xE796}},
}};

iconv_t decoder;

// The one character glibc decodes `bytes` to, or 0 when it decodes them to none.
std::uint32_t decoded(const std::vector<unsigned char>& bytes) {
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    std::uint32_t out[2] = {};
    char* to = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(decoder, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) return 0;
    return outLeft == sizeof out - 4 ? out[0] : 0;
}

std::vector<unsigned char> twoByteCode(int index) {
    const int trail = index % 190;
    return {static_cast<unsigned char>(0x81 + index / 190),
            static_cast<unsigned char>(trail < 63 ? 0x40 + trail : 0x80 + trail - 63)};
}

std::vector<unsigned char> fourByteCode(int index) {
    return {static_cast<unsigned char>(0x81 + index / 12600),
            static_cast<unsigned char>(0x30 + index / 1260 % 10),
            static_cast<unsigned char>(0x81 + index / 10 % 126),
            static_cast<unsigned char>(0x30 + index % 10)};
}

[[noreturn]] void fail(const char* why, int index) {
    std::fprintf(stderr, "make_gb18030_tables: %s (index %d)\n", why, index);
    std::exit(1);
}

// Six two-byte codes stand for characters beyond the BMP; their deltas are 0, and a list of
// their own gives them.
void writeTwoByteTable(std::FILE* binary) {
    std::printf("// Each two-byte code's character, lead 81 to FE and trail 40 to 7E and 80 to FE in\n"
                "// order, as the difference from the code before it (the first from 0), modulo 65536.\n"
                "const std::array<std::uint16_t, TWO_BYTE_CODES> TWO_BYTE_DELTAS = {");
    std::vector<std::pair<int, std::uint32_t>> beyondBmp;
    std::uint16_t previous = 0;
    for (int index = 0; index < static_cast<int>(TWO_BYTE_CODES); ++index) {
        const std::uint32_t character = decoded(twoByteCode(index));
        if (character == 0) fail("a two-byte code without a character", index);
        std::uint16_t delta = 0;
        if (character > 0xFFFF) {
            beyondBmp.emplace_back(index, character);
        } else {
            delta = static_cast<std::uint16_t>(character - previous);
            previous = static_cast<std::uint16_t>(character);
        }
        std::printf("%s%u,", index % 20 == 0 ? "\n   " : " ", unsigned{delta});
        const std::array<unsigned char, 2> bytes = {static_cast<unsigned char>(delta & 0xFF),
                                                    static_cast<unsigned char>(delta >> 8)};
        if (std::fwrite(bytes.data(), 1, bytes.size(), binary) != bytes.size()) fail("the binary cannot be written", index);
    }
    std::printf("\n};\n\n");
    if (beyondBmp.size() != TWO_BYTE_BEYOND_BMP) fail("not six two-byte codes beyond the BMP", 0);
    std::printf("const std::array<TwoByteBeyondBmp, TWO_BYTE_BEYOND_BMP> TWO_BYTE_BEYOND_BMP_CODES = {{");
    for (const auto& [index, character] : beyondBmp) std::printf("\n    {%d, 0x%X},", index, character);
    std::printf("\n}};\n\n");
}

void writeFourByteRanges() {
    std::vector<std::uint32_t> characters(FOUR_BYTE_BMP_CODES);
    for (int index = 0; index < static_cast<int>(FOUR_BYTE_BMP_CODES); ++index) {
        characters[static_cast<std::size_t>(index)] = decoded(fourByteCode(index));
    }
    for (const Assigned& assigned : ASSIGNED_IN_2022) {
        for (std::size_t i = 0; i < assigned.characters.size(); ++i) {
            std::uint32_t& slot = characters[static_cast<std::size_t>(assigned.firstIndex) + i];
            if (slot != 0) fail("a code of 2022 that glibc already decodes", assigned.firstIndex);
            slot = assigned.characters[i];
        }
    }
    std::printf("// The four-byte codes of the BMP, 81 30 81 30 on, as runs of consecutive characters: each\n"
                "// run starts at a code's index and goes on to the next run's start.\n"
                "const std::array<FourByteRun, FOUR_BYTE_RUNS> FOUR_BYTE_BMP_RUNS = {{");
    int runs = 0;
    for (int index = 0; index < static_cast<int>(FOUR_BYTE_BMP_CODES); ++index) {
        const std::uint32_t character = characters[static_cast<std::size_t>(index)];
        if (character == 0) fail("a four-byte BMP code without a character", index);
        if (index > 0 && character == characters[static_cast<std::size_t>(index) - 1] + 1) continue;
        std::printf("%s{%d, 0x%04X},", runs % 6 == 0 ? "\n   " : " ", index, character);
        ++runs;
    }
    std::printf("\n}};\n");
    if (static_cast<std::size_t>(runs) != FOUR_BYTE_RUNS) fail("FOUR_BYTE_RUNS is not the count of runs", runs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gb18030_tables TWO_BYTE_DELTAS.bin > gb18030_tables.cpp\n");
        return 2;
    }
    std::FILE* binary = std::fopen(argv[1], "wb");
    if (binary == nullptr) fail("the binary cannot be opened", 0);
    decoder = iconv_open("UTF-32LE", "GB18030");
    if (decoder == reinterpret_cast<iconv_t>(-1)) fail("no GB18030 in this C library", 0);  // NOLINT
    std::printf("// Made by tools/make_gb18030_tables.cpp from glibc's GB18030; do not edit.\n"
                "#include \"gb18030_tables.h\"\n\n"
                "namespace gb18030 {\n\n");
    writeTwoByteTable(binary);
    writeFourByteRanges();
    std::printf("\n}  // namespace gb18030\n");
    iconv_close(decoder);
    if (std::fclose(binary) != 0) fail("the binary cannot be written", 0);
}
