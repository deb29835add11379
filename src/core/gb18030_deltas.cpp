/*
 * Hands out the delta table by reference, so nothing is copied.
 */
#include "gb18030_tables.h"

namespace gb18030 {

const std::array<std::uint16_t, TWO_BYTE_CODES>& twoByteDeltas() { return TWO_BYTE_DELTAS; }

}  // namespace gb18030
