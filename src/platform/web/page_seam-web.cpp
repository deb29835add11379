/*
 * Carries the game's calls across to the page's JavaScript and brings its answers back. Each
 * function in `page` flattens its views, menu or request into pointers, byte counts and ints, and
 * hands them to an EM_JS function that calls a method of `Module.talven`. Output calls and
 * `openedRecord` are finished when they return. The asking, pausing, storing, loading and fetching
 * calls return at once, and the answer arrives later through an exported `_talven...` function, so
 * the caller has to give control back to the browser before it can come.
 */
#include "page_seam-web.h"

#include "page_bytes.h"

#include <emscripten.h>

namespace {

// The length counts bytes, not characters ("─" is 3), and has to go along because a string_view
// need not end in a zero. The text becomes a JavaScript string within the call, so the view need
// not outlive it.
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

// The typed line goes back on the heap, for the game to free. `lowest` to `highest` are the
// choice's numbers, when `ranged`; `wordBytes` the bytes the save keeps of a name's word.
EM_JS(void, pageAskForLine, (int asksForName, int ranged, int lowest, int highest, int wordBytes), {
    const asked = {choices: ranged ? {lowest, highest} : null, wordBytes};
    Module.talven.readLine(asksForName ? 'name' : 'number', asked).then((line) => {
        const size = lengthBytesUTF8(line) + 1;
        const bytes = _malloc(size);
        stringToUTF8(line, bytes, size);
        Module._talvenTyped(bytes);
    });
});

// A key and a passed pause come back through the same export, which carries nothing to tell which
// of them was awaited.
EM_JS(void, pageAskForKey, (), { Module.talven.waitForKey().then(() => Module._talvenResumed()); });

EM_JS(void, pagePause, (int milliseconds), { setTimeout(() => Module._talvenResumed(), milliseconds); });

EM_JS(void, pageEnd, (), { Module.talven.end(); });

// `into` is written only when the fetch completes, so the memory must stay in place until then.
// The size is compared first: a table of another length throws before a byte is copied, and the
// game is not told that it came.
EM_JS(void, pageFetchTable, (const char* name, void* into, int size), {
    const table = UTF8ToString(name);
    Module.talven.fetchTable(table).then((bytes) => {
        if (bytes.length !== size) throw new Error('the table ' + table + ' is not the size the game reads');
        HEAPU8.set(bytes, into);
        Module._talvenTableFetched();
    });
});

// `slice` copies the bytes before the call returns, so the caller may free or change its buffer
// while the page is still storing.
EM_JS(void, pageStoreFile, (const char* path, const char* bytes, int size), {
    Module.talven.storeFile(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size))
      .then((stored) => Module._talvenStored(stored ? 1 : 0));
});

// No file is told by a null pointer; a file's bytes go on the heap, for the game to free.
EM_JS(void, pageLoadFile, (const char* path, int limit), {
    Module.talven.loadFile(UTF8ToString(path)).then((bytes) => {
        if (bytes === null) {
            // An empty file differs from this: the extra byte allocated below gives it a real
            // pointer, with size 0.
            Module._talvenLoaded(0, 0);
            return;
        }
        const kept = bytes.subarray(0, limit);
        const copy = _malloc(kept.length + 1);
        HEAPU8.set(kept, copy);
        Module._talvenLoaded(copy, kept.length);
    });
});

EM_JS(char*, pageOpenedRecord, (int limit, int* size), {
    const bytes = Module.talven.openedRecord();
    return bytes === null ? 0 : copyToHeap(bytes.subarray(0, limit), size);
});

}  // namespace

namespace page {

// The limit must fit an int. A record of 10 bytes with a limit of 4 gives its first 4; a shorter
// one comes whole.
std::optional<std::string> openedRecord(std::size_t limit) {
    int size = 0;
    char* bytes = pageOpenedRecord(static_cast<int>(limit), &size);
    if (bytes == nullptr) return std::nullopt;
    return takePageBytes(bytes, size);
}

void writeLines(std::string_view utf8) { pageWriteLines(utf8.data(), static_cast<int>(utf8.size())); }

void writeRule(int length, std::string_view title) {
    pageWriteRule(length, title.data(), static_cast<int>(title.size()));
}

void writeMenu(const Menu& menu) {
    std::string entries;
    for (const MenuEntry& entry : menu.entries) {
        // Entries 1 "Go" and 2 "Stay" become "1\tGo\n2\tStay\n". The last line end matters: the
        // page's side drops whatever follows it, so without it the last entry would be lost. An
        // empty menu gives an empty list.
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

void end() { pageEnd(); }

void askForLine(const Request& asked) {
    pageAskForLine(asked.asked == Asked::Name ? 1 : 0, asked.ranged ? 1 : 0, asked.lowest, asked.highest,
                   static_cast<int>(asked.wordBytes));
}

void askForKey() { pageAskForKey(); }

void pause(int milliseconds) { pagePause(milliseconds); }

void storeFile(const char* path, std::string_view bytes) {
    pageStoreFile(path, bytes.data(), static_cast<int>(bytes.size()));
}

void loadFile(const char* path, std::size_t limit) { pageLoadFile(path, static_cast<int>(limit)); }

void fetchTable(const char* name, void* into, std::size_t size) {
    pageFetchTable(name, into, static_cast<int>(size));
}

}  // namespace page
