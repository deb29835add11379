// The save file in the browser: the page keeps each file in the browser's storage (IndexedDB).
// A write counts only once the browser has said that the file is stored; until then the game
// waits, as it waits for the disk elsewhere.
#include "disk.h"
#include "page_bytes.h"

#include <emscripten.h>

// The page's side, in web/src/save_store.js: Module.talven.storeFile and loadFile.
EM_ASYNC_JS(int, pageStoreFile, (const char* path, const char* bytes, int size), {
    const stored = await Module.talven.storeFile(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
    return stored ? 1 : 0;
});

// The file's first `limit` bytes; null when there is no such file.
EM_ASYNC_JS(char*, pageLoadFile, (const char* path, int limit, int* size), {
    const bytes = await Module.talven.loadFile(UTF8ToString(path));
    return bytes === null ? 0 : copyToHeap(bytes.subarray(0, limit), size);
});

namespace disk {

bool replaceFile(const char* path, std::string_view bytes) {
    return pageStoreFile(path, bytes.data(), static_cast<int>(bytes.size())) != 0;
}

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    int size = 0;
    char* bytes = pageLoadFile(path, static_cast<int>(limit), &size);
    if (bytes == nullptr) return std::nullopt;
    return takePageBytes(bytes, size);
}

}  // namespace disk
