// The Windows console. A console gets its text as UTF-16, which reads right whatever its code
// page; a redirected stream gets the GBK bytes a Chinese console (code page 936) would show, with
// CR LF line ends. Both go straight to the handle, past the C runtime's streams, so nothing
// translates them a second time. The command processor clears and waits for a key, the kernel
// sleeps.
#include "platform.h"

#include "gb18030.h"
#include "recorded_pauses.h"
#include "plain_text.h"
#include "wide_text-win32.h"

#include <windows.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

namespace platform {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

HANDLE output() { return GetStdHandle(STD_OUTPUT_HANDLE); }
HANDLE input() { return GetStdHandle(STD_INPUT_HANDLE); }

bool outputIsConsole() {
    static const bool console = isConsole(output());
    return console;
}

bool inputIsConsole() {
    static const bool console = isConsole(input());
    return console;
}

std::string withCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char byte : text) {
        if (byte == '\n') converted += '\r';
        converted += byte;
    }
    return converted;
}

// Once output has failed no one can see the game: it then ends as at the end of input.
bool outputLost = false;

// The console window is titled 青岚纪行 while the game plays in it, and gets back the title it
// had when the game ends.
std::wstring titleBefore;
bool titled = false;

void titleTheConsole() {
    if (titled || !outputIsConsole()) return;
    titled = true;
    wchar_t before[1024] = {};
    if (GetConsoleTitleW(before, static_cast<DWORD>(std::size(before))) > 0) titleBefore = before;
    SetConsoleTitleW(L"\u9752\u5c9a\u7eaa\u884c");
}

// Hands `text` to `writeSome` until it has taken all of it.
template <typename Char, typename WriteSome>
void writeAll(std::basic_string_view<Char> text, WriteSome writeSome) {
    while (!text.empty() && !outputLost) {
        DWORD written = 0;
        if (!writeSome(text.data(), static_cast<DWORD>(text.size()), &written) || written == 0) {
            outputLost = true;
            return;
        }
        text.remove_prefix(written);
    }
}

// One line as the player typed it, echoed by the console, in UTF-8; empty at the end of input.
std::string readConsoleLine() {
    wchar_t typed[1024];
    DWORD count = 0;
    if (!ReadConsoleW(input(), typed, static_cast<DWORD>(std::size(typed)), &count, nullptr) ||
        count == 0) {
        return {};
    }
    // Ctrl-Z at the start of a line is how a console player ends the input.
    if (typed[0] == L'\x1a') return {};
    return utf8OfWide({typed, count});
}

// Redirected input is GBK (or GB18030), decoded here; the start of a code whose other bytes are
// still to come waits for them.
std::string undecodedInput;

std::string readRedirected() {
    for (;;) {
        char bytes[4096];
        DWORD count = 0;
        if (!ReadFile(input(), bytes, sizeof bytes, &count, nullptr) || count == 0) {
            return gb18030::toUtf8(std::exchange(undecodedInput, {}), gb18030::builtInTables());
        }
        undecodedInput.append(bytes, count);
        std::string text = gb18030::takeWholeCodes(undecodedInput, gb18030::builtInTables());
        if (!text.empty()) return text;
    }
}

// A console gets UTF-16; a file or a pipe holds what a Chinese console shows, whatever the
// console's code page.
void writeTo(HANDLE handle, bool console, std::string_view utf8) {
    const std::string text = withCrLf(utf8);
    if (console) {
        const std::wstring wide = wideText(text);
        writeAll(std::wstring_view(wide), [handle](const wchar_t* chars, DWORD count, DWORD* written) {
            return WriteConsoleW(handle, chars, count, written, nullptr);
        });
    } else {
        const std::string bytes = gb18030::fromUtf8(text, gb18030::builtInTables(), gb18030::Repertoire::Gbk);
        writeAll(std::string_view(bytes), [handle](const char* data, DWORD count, DWORD* written) {
            return WriteFile(handle, data, count, written, nullptr);
        });
    }
}

// The legacy console with a Chinese font on code page 936 draws the line and block characters two
// columns wide, as it draws Chinese, and the pictures would spread and lose their shape. Where
// the cursor stands after one of them says which: it is written once, measured and rubbed out.
bool lineCharactersWide() {
    static const bool wide = [] {
        CONSOLE_SCREEN_BUFFER_INFO before{};
        if (!outputIsConsole() || !GetConsoleScreenBufferInfo(output(), &before)) return false;
        DWORD written = 0;
        WriteConsoleW(output(), L"\u2500", 1, &written, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO after{};
        const bool measured = GetConsoleScreenBufferInfo(output(), &after) != 0;
        SetConsoleCursorPosition(output(), before.dwCursorPosition);
        WriteConsoleW(output(), L"  ", 2, &written, nullptr);
        SetConsoleCursorPosition(output(), before.dwCursorPosition);
        return measured && after.dwCursorPosition.X - before.dwCursorPosition.X == 2;
    }();
    return wide;
}

void writeText(std::string_view utf8) {
    titleTheConsole();
    writeTo(output(), outputIsConsole(), utf8);
}

// Asked for by --screen-reader: each piece rendered for a screen reader.
PlainText plainText{};

}  // namespace

void writeLines(std::string_view utf8) { writeText(utf8); }

void writeRule(int length, std::string_view title) { writeText(ruleText(plainText, length, title)); }

void writeMenu(const Menu& menu) { writeText(menuText(menu)); }

void writePrompt(const Request& asked) { writeText(asked.text); }

// The console's width is measured once, here, by writing to it.
void openConsole() { (void)lineCharactersWide(); }

bool drawsAmbiguousCharactersWide() { return lineCharactersWide(); }

void writePicture(const Picture& picture, PictureForm form, bool spaceBelow) {
    writeText(pictureText(plainText, picture, form, spaceBelow));
}

std::string readChunk(const Request& /*asked*/) {
    if (outputLost) return {};
    return inputIsConsole() ? readConsoleLine() : readRedirected();
}

// Everything is written straight to the handle, so nothing waits in a buffer when the command
// processor takes over the console.
void clearScreen() {
    if (plainText.forScreenReader) {
        writeText(NEW_SCREEN_UNCLEARED);
    } else {
        std::system("cls");
    }
}

void pauseFor(int milliseconds) {
    if (outputLost) return;
    if (pausesRecorded()) {
        const std::string line = recordedPause(milliseconds);
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    Sleep(static_cast<DWORD>(milliseconds));
}

// Keys go to the console's input buffer: its handle is signalled while it holds any event, and a
// key's press is the one event that counts. Mouse, focus and key-release events are passed over.
bool keyPressedWithin(DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || WaitForSingleObject(input(), static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0) return false;
        INPUT_RECORD event{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input(), &event, 1, &read) || read == 0) return false;
        if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown) return true;
    }
}

bool pauseUnlessKeyStruck(int milliseconds) {
    if (outputLost || pausesRecorded() || !inputIsConsole()) {
        pauseFor(milliseconds);
        return false;
    }
    return keyPressedWithin(static_cast<DWORD>(milliseconds));
}

// At a console the command processor asks in the system's own words, which on a Chinese Windows
// are the game's: `request` is not written a second time. Piped input is no keyboard: `pause`
// would take a byte of it from under the game's own reads, so there the wait passes at once, as
// in every other build, and the same input plays the same everywhere.
void waitForKey(std::string_view request) {
    if (outputLost) return;
    if (inputIsConsole()) {
        std::system("pause");
    } else {
        writeText(std::string(request) + "\n");
    }
}

bool readsChinese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }

bool hasManualPages() { return false; }

bool hasCommandLine() { return true; }

bool keepsEveryRecord() { return false; }

// The console already gets nothing but text and its clears; a new screen is then an empty line.
void writePlainTextOnly() { plainText.forScreenReader = true; }

// Whether the console window is the game's alone, as one that a shortcut or Explorer opened for
// it is; a command prompt's has the command processor in it too.
bool consoleIsOwnAlone() {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

// An error in a console of its own would close with the game before anyone could read it: there
// it stays until a key is pressed. A command prompt keeps its window and goes on at once.
void writeMessage(std::string_view utf8, bool asError) {
    const HANDLE handle = GetStdHandle(asError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    writeTo(handle, isConsole(handle), utf8);
    if (asError && isConsole(handle) && inputIsConsole() && consoleIsOwnAlone()) std::system("pause");
}

// A console has one screen: the last one stays on it anyway.
bool closeConsole(bool /*leaveLastScreen*/) {
    if (titled && !titleBefore.empty()) SetConsoleTitleW(titleBefore.c_str());
    return !outputLost;
}

}  // namespace platform
