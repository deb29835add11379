// The browser. The page's terminal shows the text, its line editor hands over each typed line,
// and the game waits for them, for a key and for its pauses through Asyncify, so the game's loop
// runs as it does on a console.
#include "platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The page's side, in web/src/: Module.talven.
EM_JS(void, pageWrite, (const char* utf8, int length), {
    Module.talven.write(UTF8ToString(utf8, length));
});
EM_JS(void, pageClear, (), { Module.talven.clear(); });
// A typed line with its line end, in UTF-8 on the heap for the caller to free.
EM_ASYNC_JS(char*, pageReadLine, (), {
    const line = await Module.talven.readLine();
    const size = lengthBytesUTF8(line) + 1;
    const bytes = _malloc(size);
    stringToUTF8(line, bytes, size);
    return bytes;
});
EM_ASYNC_JS(void, pageWaitForKey, (), { await Module.talven.waitForKey(); });
EM_JS(void, pageEnd, (), { Module.talven.end(); });

namespace platform {

void write(std::string_view utf8) { pageWrite(utf8.data(), static_cast<int>(utf8.size())); }

void writePrompt(std::string_view utf8) { write(utf8); }

// A page has no end of input: it waits for the player's next line.
std::string readChunk() {
    std::string typed;
    while (typed.empty()) {
        char* line = pageReadLine();
        typed = line;
        std::free(line);
    }
    return typed;
}

// The page hands over UTF-8 already.
std::string typedTextToUtf8(std::string_view typedText) { return std::string(typedText); }

void clearScreen() { pageClear(); }

void pauseFor(int milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
}

void waitForKey() {
    write("请按任意键继续. . .");
    pageWaitForKey();
    write("\n");
}

// The page then says that the game has ended and offers the next; its terminal keeps the last
// screen in any case.
bool closeConsole(bool /*leaveLastScreen*/) {
    pageEnd();
    return true;
}

}  // namespace platform
