// The browser. The page shows the text and the pictures, its answer line hands over each typed
// line, and the game waits for them, for a key and for its pauses through Asyncify, so the game's
// loop runs as it does on a console.
#include "platform.h"

#include "page_seam-web.h"

#include <emscripten.h>

#include <string>

namespace platform {

void write(std::string_view utf8) { page::write(utf8); }

void writePrompt(std::string_view utf8) { write(utf8); }

void writePicture(std::string_view name, std::string_view utf8) { page::writePicture(name, utf8); }

// A page has no end of input: it waits for the player's next line, which always holds at least
// its line end.
std::string readChunk(Answer awaited) {
    return page::readLine(awaited == Answer::Name ? page::Awaited::Name : page::Awaited::Number);
}

// The page hands over UTF-8 already.
std::string typedTextToUtf8(std::string_view typedText) { return std::string(typedText); }

void clearScreen() { page::clear(); }

void pauseFor(int milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
}

void waitForKey() {
    write("请按任意键继续. . .");
    page::waitForKey();
    write("\n");
}

// A page has no command line; the game there speaks Chinese.
bool readsChinese() { return true; }

bool hasManualPages() { return false; }

void writeMessage(std::string_view utf8, bool /*asError*/) { page::write(utf8); }

// The page then says that the game has ended and offers the next; its terminal keeps the last
// screen in any case.
bool closeConsole(bool /*leaveLastScreen*/) {
    page::end();
    return true;
}

}  // namespace platform
