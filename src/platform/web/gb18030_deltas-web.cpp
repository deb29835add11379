// The codec's largest table in the browser: the page fetches it once the first screen is up,
// from the bytes the build took from the native table, and the first save or load waits for it.
#include "gb18030_tables.h"
#include "page_seam-web.h"

namespace gb18030 {

const std::array<std::uint16_t, TWO_BYTE_CODES>& twoByteDeltas() {
    static std::array<std::uint16_t, TWO_BYTE_CODES> deltas{};
    static bool fetched = false;
    if (!fetched) {
        page::fetchTable("gb18030", deltas.data(), sizeof deltas);
        fetched = true;
    }
    return deltas;
}

}  // namespace gb18030
