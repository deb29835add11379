// The browser. The page shows the text and the pictures; what the game asks, the run's host asks
// the page (src/game/run_page-web.cpp), which answers from its events.
#include "platform.h"

#include "page_seam-web.h"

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

void clearScreen() { page::clear(); }

// A page has no command line; the game there speaks Chinese.
bool readsChinese() { return true; }

bool hasManualPages() { return false; }

bool hasCommandLine() { return false; }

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
