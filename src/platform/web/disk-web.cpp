// The save file in the browser: the page keeps it in the browser's storage (IndexedDB), and the
// run's host asks the page for it (src/game/run_page-web.cpp), so the page keeps no other file.
// The codec's deltas are most of the game's size, so the page fetches them as a file once the
// first screen is up; the game asks for them before it converts.
#include "disk.h"
#include "page_seam-web.h"
#include "save_file.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

// For the page, which keeps no more of a save that the player opens than the game reads of it.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t talvenSaveReadLimit() { return SAVE_READ_LIMIT; }

namespace {

// Off the stack, which the browser's build keeps small.
std::array<std::uint16_t, gb18030::TWO_BYTE_CODES> deltas{};
bool deltasFetched = false;

}  // namespace

namespace page {

void* codecDeltas() { return deltas.data(); }
std::size_t codecDeltasSize() { return sizeof deltas; }
void codecDeltasFetched() { deltasFetched = true; }
bool codecDeltasAtHand() { return deltasFetched; }

}  // namespace page

namespace disk {

// The save is the page's own (run_page-web.cpp): there is no other file to write, and none to
// read but the record the player opened to replay.
bool replaceFile(const char* /*path*/, std::string_view /*bytes*/) { return false; }

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    if (path != page::OPENED_RECORD) return std::nullopt;
    return page::openedRecord(limit);
}

// The page keeps a run's record and transcript itself, for the player to download.
std::FILE* createRunFile(const char* /*path*/) { return nullptr; }
void appendToRunFile(std::FILE* /*file*/, std::string_view /*text*/) {}
bool closeRunFile(std::FILE* /*file*/) { return true; }

// The page's store holds the game's files alone; there is no folder to go to.
SavesFolder enterSavesFolder() { return {}; }

// Asked for only once the page has fetched them: the game asks its host for them first.
const gb18030::Tables& codecTables() {
    static std::unique_ptr<const gb18030::Tables> tables;
    if (!tables) {
        if (!deltasFetched) std::abort();
        tables = gb18030::unfoldTables(deltas);
    }
    return *tables;
}

}  // namespace disk
