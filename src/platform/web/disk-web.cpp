// The save file in the browser: the page keeps each file in the browser's storage (IndexedDB).
// A write counts only once the browser has said that the file is stored; until then the game
// waits, as it waits for the disk elsewhere. The codec's deltas are most of the game's size, so
// the page fetches them as a file once the first screen is up.
#include "disk.h"
#include "page_seam-web.h"
#include "save_file.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <memory>

// For the page, which keeps no more of a save that the player opens than the game reads of it.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t talvenSaveReadLimit() { return SAVE_READ_LIMIT; }

namespace disk {

bool replaceFile(const char* path, std::string_view bytes) { return page::storeFile(path, bytes); }

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    return page::loadFile(path, limit);
}

// The page's store holds the game's files alone; there is no folder to go to.
SavesFolder enterSavesFolder() { return {}; }

const gb18030::Tables& codecTables() {
    static std::unique_ptr<const gb18030::Tables> tables;
    if (!tables) {
        // Off the stack, which the browser's build keeps small.
        static std::array<std::uint16_t, gb18030::TWO_BYTE_CODES> deltas{};
        page::fetchTable("gb18030", deltas.data(), sizeof deltas);
        tables = gb18030::unfoldTables(deltas);
    }
    return *tables;
}

}  // namespace disk
