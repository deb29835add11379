// The save file in the browser: the page keeps each file in the browser's storage (IndexedDB).
// A write counts only once the browser has said that the file is stored; until then the game
// waits, as it waits for the disk elsewhere.
#include "disk.h"
#include "page_seam-web.h"
#include "save_file.h"

#include <emscripten.h>

// For the page, which keeps no more of a save that the player opens than the game reads of it.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t talvenSaveReadLimit() { return SAVE_READ_LIMIT; }

namespace disk {

bool replaceFile(const char* path, std::string_view bytes) { return page::storeFile(path, bytes); }

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    return page::loadFile(path, limit);
}

}  // namespace disk
