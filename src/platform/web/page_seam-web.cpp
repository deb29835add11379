#include "page_seam-web.h"

#include "page_bytes.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_JS(void, pageWriteLines, (const char* utf8, int length), {
    Module.talven.writeLines(UTF8ToString(utf8, length));
});

EM_JS(void, pageWriteRule, (int length, const char* title, int titleLength), {
    Module.talven.writeRule(length, UTF8ToString(title, titleLength));
});

// The entries come as one text, each "number<TAB>words" on a line of its own (words hold no line
// end or tab: they are the game's own).
EM_JS(void, pageWriteMenu, (int indent, int perRow, int gap, const char* entries, int length), {
    const listed = UTF8ToString(entries, length).split('\n').slice(0, -1)
      .map((entry) => entry.split('\t')).map(([number, words]) => ({number: Number(number), words}));
    Module.talven.writeMenu({indent, perRow, gap}, listed);
});

EM_JS(void, pageWritePrompt, (const char* utf8, int length), {
    Module.talven.writePrompt(UTF8ToString(utf8, length));
});

EM_JS(void, pageWritePicture, (const char* name, int nameLength, const char* utf8, int length), {
    Module.talven.writePicture(UTF8ToString(name, nameLength), UTF8ToString(utf8, length));
});

EM_JS(void, pageClear, (), { Module.talven.clear(); });

// A typed line in UTF-8 on the heap, for the caller to free.
EM_ASYNC_JS(char*, pageReadLine, (int asksForName), {
    const line = await Module.talven.readLine(asksForName ? 'name' : 'number');
    const size = lengthBytesUTF8(line) + 1;
    const bytes = _malloc(size);
    stringToUTF8(line, bytes, size);
    return bytes;
});

EM_ASYNC_JS(void, pageWaitForKey, (), { await Module.talven.waitForKey(); });

EM_JS(void, pageEnd, (), { Module.talven.end(); });

EM_ASYNC_JS(void, pageFetchTable, (const char* name, void* into, int size), {
    const bytes = await Module.talven.fetchTable(UTF8ToString(name));
    if (bytes.length !== size) throw new Error('the table ' + UTF8ToString(name) + ' is not the size the game reads');
    HEAPU8.set(bytes, into);
});

EM_ASYNC_JS(int, pageStoreFile, (const char* path, const char* bytes, int size), {
    const stored = await Module.talven.storeFile(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size));
    return stored ? 1 : 0;
});

EM_ASYNC_JS(char*, pageLoadFile, (const char* path, int limit, int* size), {
    const bytes = await Module.talven.loadFile(UTF8ToString(path));
    return bytes === null ? 0 : copyToHeap(bytes.subarray(0, limit), size);
});

}  // namespace

namespace page {

void writeLines(std::string_view utf8) { pageWriteLines(utf8.data(), static_cast<int>(utf8.size())); }

void writeRule(int length, std::string_view title) {
    pageWriteRule(length, title.data(), static_cast<int>(title.size()));
}

void writeMenu(const Menu& menu) {
    std::string entries;
    for (const MenuEntry& entry : menu.entries) {
        entries.append(std::to_string(entry.number)).append("\t").append(entry.words).append("\n");
    }
    pageWriteMenu(menu.layout.indent, menu.layout.perRow, menu.layout.gap, entries.data(),
                  static_cast<int>(entries.size()));
}

void writePrompt(std::string_view utf8) { pageWritePrompt(utf8.data(), static_cast<int>(utf8.size())); }

void writePicture(std::string_view name, std::string_view drawing) {
    pageWritePicture(name.data(), static_cast<int>(name.size()), drawing.data(), static_cast<int>(drawing.size()));
}

void clear() { pageClear(); }

std::string readLine(Asked awaited) {
    char* line = pageReadLine(awaited == Asked::Name ? 1 : 0);
    std::string typed = line;
    std::free(line);
    return typed;
}

void waitForKey() { pageWaitForKey(); }

void end() { pageEnd(); }

void fetchTable(const char* name, void* into, std::size_t size) {
    pageFetchTable(name, into, static_cast<int>(size));
}

bool storeFile(const char* path, std::string_view bytes) {
    return pageStoreFile(path, bytes.data(), static_cast<int>(bytes.size())) != 0;
}

std::optional<std::string> loadFile(const char* path, std::size_t limit) {
    int size = 0;
    char* bytes = pageLoadFile(path, static_cast<int>(limit), &size);
    if (bytes == nullptr) return std::nullopt;
    return takePageBytes(bytes, size);
}

}  // namespace page
