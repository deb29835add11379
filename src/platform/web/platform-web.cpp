// The browser. The page shows the text and the pictures, its answer line hands over each typed
// line, and the game waits for them, for a key and for its pauses through Asyncify, so the game's
// loop runs as it does on a console.
#include "platform.h"

#include "page_seam-web.h"

#include <emscripten.h>

#include <string>

namespace platform {

void writeLines(std::string_view utf8) { page::writeLines(utf8); }

void writeRule(int length, std::string_view title) { page::writeRule(length, title); }

void writeMenu(const Menu& menu) { page::writeMenu(menu); }

// The page learns what is awaited when the game reads.
void writePrompt(const Request& asked) { page::writePrompt(asked.text); }

// The page is the browser's from the start.
void openConsole() {}

// The page lays each picture out on a grid of its own, whatever the font draws.
bool drawsAmbiguousCharactersWide() { return false; }

void writePicture(const Picture& picture, PictureForm form, bool spaceBelow) {
    page::writePicture(picture.name, drawingIn(picture, form));
    if (spaceBelow) page::writeLines("\n");
}

// A page has no end of input: it waits for the player's next line, which always holds at least
// its line end, in UTF-8.
std::string readChunk(const Request& asked) { return page::readLine(asked.asked); }

void clearScreen() { page::clear(); }

void pauseFor(int milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
}

// A replay on the page is stopped by its own button.
bool pauseUnlessKeyStruck(int milliseconds) {
    pauseFor(milliseconds);
    return false;
}

void waitForKey(std::string_view request) {
    page::writePrompt(request);
    page::waitForKey();
    page::writeLines("\n");
}

// A page has no command line; the game there speaks Chinese.
bool readsChinese() { return true; }

bool hasManualPages() { return false; }

// 下载记录 hands the player the run played so far.
bool keepsEveryRecord() { return true; }

// The page draws no escapes; its pictures are images with their names already.
void writePlainTextOnly() {}

void writeMessage(std::string_view utf8, bool /*asError*/) { page::writeLines(utf8); }

// The page then says that the game has ended and offers the next; the screen keeps the last
// one in any case.
bool closeConsole(bool /*leaveLastScreen*/) {
    page::end();
    return true;
}

}  // namespace platform
