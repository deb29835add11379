// The game's GB18030 against glibc's iconv, code by code: every Unicode scalar value, every
// two-byte sequence and every four-byte one of the four-byte shape, with a border of malformed
// ones. The game keeps the codes GB18030-2022 gave the private-use characters glibc leaves
// without one; everything else must read as iconv reads it, malformed bytes included.
#include "gb18030.h"
#include "utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

// The codes of 2022 that glibc lacks: four-byte codes from 82 35 90 37 and from 84 31 82 36.
const std::map<std::string, char32_t>& codesOf2022() {
    static const std::map<std::string, char32_t> codes = [] {
        std::map<std::string, char32_t> made;
        const char32_t first[] = {0xE81E, 0xE826, 0xE82B, 0xE82C, 0xE832, 0xE843, 0xE854, 0xE864};
        for (int i = 0; i < 8; ++i) {
            made[std::string{'\x82', '\x35', static_cast<char>(0x90 + (7 + i) / 10), static_cast<char>('0' + (7 + i) % 10)}] = first[i];
        }
        for (int i = 0; i < 10; ++i) {
            made[std::string{'\x84', '\x31', static_cast<char>(0x82 + (6 + i) / 10), static_cast<char>('0' + (6 + i) % 10)}] = 0xE78D + static_cast<char32_t>(i);
        }
        return made;
    }();
    return codes;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : converter(iconv_open(to, from)) {}
    ~Iconv() {
        if (available()) iconv_close(converter);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool available() const { return converter != reinterpret_cast<iconv_t>(-1); }  // NOLINT

    // The whole of `text` converted, or nothing when iconv stops anywhere in it.
    std::optional<std::string> convert(std::string_view text) {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char buffer[64];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(buffer, static_cast<std::size_t>(out - buffer));
    }

    // As the game's Linux build read bytes with iconv: what starts no code is "?", and reading
    // goes on at the next byte.
    std::string decodeMarkingErrors(std::string_view bytes) {
        std::string decoded;
        while (!bytes.empty()) {
            bool found = false;
            for (std::size_t length = 1; length <= 4 && length <= bytes.size() && !found; ++length) {
                if (const auto character = convert(bytes.substr(0, length))) {
                    if (character->empty()) continue;  // iconv waits for more
                    decoded += *character;
                    bytes.remove_prefix(length);
                    found = true;
                }
            }
            if (!found) {
                decoded += '?';
                bytes.remove_prefix(1);
            }
        }
        return decoded;
    }

private:
    iconv_t converter;
};

std::string utf8Of(char32_t character) {
    std::string text;
    appendUtf8(text, character);
    return text;
}

TEST(Gb18030AgainstIconv, EncodesEveryScalarValueAsIconvDoes) {
    Iconv encoder("GB18030", "UTF-8");
    if (!encoder.available()) GTEST_SKIP() << "this C library has no GB18030";
    std::map<char32_t, std::string> ownCodes;
    for (const auto& [bytes, character] : codesOf2022()) ownCodes[character] = bytes;
    int differences = 0;
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        if (character == 0xD800) character = 0xE000;
        const std::string utf8 = utf8Of(character);
        const std::string ours = gb18030::fromUtf8(utf8, CODEC);
        const auto own = ownCodes.find(character);
        const std::string expected = own != ownCodes.end() ? own->second : encoder.convert(utf8).value_or("?");
        if (ours != expected && ++differences < 10) ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(character);
        if (ours != "?" && character != '?' && gb18030::toUtf8(ours, CODEC) != utf8 && ++differences < 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(character) << " does not decode to itself";
        }
    }
    EXPECT_EQ(differences, 0);
}

// Every sequence as iconv decodes it, in the pieces the Linux build made of it.
void expectDecodedAsIconvDoes(Iconv& decoder, const std::string& bytes, int& differences) {
    const auto own = codesOf2022().find(bytes);
    const std::string expected = own != codesOf2022().end() ? utf8Of(own->second) : decoder.decodeMarkingErrors(bytes);
    if (gb18030::toUtf8(bytes, CODEC) != expected && ++differences < 10) {
        std::string hex;
        for (const char byte : bytes) hex += " " + std::to_string(static_cast<unsigned char>(byte));
        ADD_FAILURE() << "bytes" << hex;
    }
}

TEST(Gb18030AgainstIconv, DecodesEveryTwoAndFourByteSequenceAsIconvDoes) {
    Iconv decoder("UTF-8", "GB18030");
    if (!decoder.available()) GTEST_SKIP() << "this C library has no GB18030";
    int differences = 0;
    for (int first = 0x80; first <= 0xFF; ++first) {
        for (int second = 0; second <= 0xFF; ++second) {
            expectDecodedAsIconvDoes(decoder, {static_cast<char>(first), static_cast<char>(second)}, differences);
        }
    }
    // The four-byte shape in full, and a border of bytes just outside each of its ranges.
    const int thirds[] = {0x2F, 0x3A, 0x80, 0xFF};
    const int fourths[] = {0x2F, 0x3A, 0x81};
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x30; second <= 0x39; ++second) {
            for (int third = 0x81; third <= 0xFE; ++third) {
                for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
                    expectDecodedAsIconvDoes(decoder, {static_cast<char>(first), static_cast<char>(second),
                                                       static_cast<char>(third), static_cast<char>(fourth)}, differences);
                }
                for (const int fourth : fourths) {
                    expectDecodedAsIconvDoes(decoder, {static_cast<char>(first), static_cast<char>(second),
                                                       static_cast<char>(third), static_cast<char>(fourth)}, differences);
                }
            }
            for (const int third : thirds) {
                expectDecodedAsIconvDoes(decoder, {static_cast<char>(first), static_cast<char>(second),
                                                   static_cast<char>(third), '0'}, differences);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
