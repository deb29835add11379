// Text conversion in the browser: Emscripten's C library can decode GBK but not encode it, so
// the page does both, decoding with the browser's TextDecoder and encoding with iconv-lite.
#include "codec.h"

#include <emscripten.h>

#include <cstdlib>

// Converts `size` bytes at `text` from `from` to `to`; the result is on the heap, its length in
// `length`, for the caller to free.
EM_JS(char*, pageConvert,
      (const char* text, int size, const char* from, const char* to, int* length), {
    const bytes = Module.talven.convert(HEAPU8.slice(text, text + size), UTF8ToString(from),
                                        UTF8ToString(to));
    const converted = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, converted);
    HEAP32[length >> 2] = bytes.length;
    return converted;
});

namespace codec {

std::string transcode(std::string_view text, std::string_view from, std::string_view to) {
    const std::string fromName(from);
    const std::string toName(to);
    int length = 0;
    char* converted = pageConvert(text.data(), static_cast<int>(text.size()), fromName.c_str(),
                                  toName.c_str(), &length);
    std::string result(converted, static_cast<std::size_t>(length));
    std::free(converted);
    return result;
}

}  // namespace codec
