#include "tokens.h"

std::string withoutControlCharacters(std::string_view utf8Name) {
    std::string shown;
    shown.reserve(utf8Name.size());
    for (std::size_t i = 0; i < utf8Name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8Name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8Name.size() &&
                        static_cast<unsigned char>(utf8Name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8Name[i + 1]) <= 0x9F;
        if (c1) ++i;
        shown += byte < 0x20 || byte == 0x7F || c1 ? '?' : utf8Name[i];
    }
    return shown;
}
