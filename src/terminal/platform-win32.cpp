// The Windows console: the command processor clears and waits for a key, the kernel sleeps, and
// text is converted to the console's code page (936 on the consoles the game is made for).
#include "platform.h"

#include "codec.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr UINT EXPECTED_CODE_PAGE = 936;

std::string encodingOfCodePage(UINT codePage) {
    return "CP" + std::to_string(codePage == 0 ? EXPECTED_CODE_PAGE : codePage);
}

}  // namespace

void write(std::string_view utf8) {
    const std::string bytes = codec::fromUtf8(utf8, encodingOfCodePage(GetConsoleOutputCP()));
    // stdout is a text-mode stream: the C runtime turns each line feed into CR LF on the way.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int peekByte() {
    const int byte = std::getchar();
    if (byte == EOF) return END_OF_INPUT;
    std::ungetc(byte, stdin);
    return byte;
}

int takeByte() {
    const int byte = std::getchar();
    return byte == EOF ? END_OF_INPUT : byte;
}

std::string typedTextToUtf8(std::string_view typed) {
    return codec::toUtf8(typed, encodingOfCodePage(GetConsoleCP()));
}

void clearScreen() {
    std::fflush(stdout);
    std::system("cls");
}

void pauseFor(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

void waitForKey() {
    std::fflush(stdout);
    std::system("pause");
}

void seedRandom(std::uint32_t seed) {
    std::srand(seed);
}

std::int32_t drawRandom() {
    return std::rand();
}

}  // namespace platform
