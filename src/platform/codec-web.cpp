// Text conversion in the browser: Emscripten's C library can decode GBK but not encode it, so
// the page does both, with the browser's own GB18030 table (web/src/gb18030.js).
#include "codec.h"
#include "page_bytes.h"

#include <emscripten.h>

// Converts `size` bytes at `text` from `from` to `to`.
EM_JS(char*, pageConvert,
      (const char* text, int size, const char* from, const char* to, int* length), {
    const bytes = Module.talven.convert(HEAPU8.slice(text, text + size), UTF8ToString(from),
                                        UTF8ToString(to));
    return copyToHeap(bytes, length);
});

namespace codec {

std::string transcode(std::string_view text, std::string_view from, std::string_view to) {
    const std::string fromName(from);
    const std::string toName(to);
    int length = 0;
    char* converted = pageConvert(text.data(), static_cast<int>(text.size()), fromName.c_str(),
                                  toName.c_str(), &length);
    return takePageBytes(converted, length);
}

}  // namespace codec
