/*
 * Turns a hero into the save's bytes and back. Both directions walk SAVED_NUMBERS, so the written
 * and read orders agree. Reading takes the fields off one stream in turn, so each helper must
 * leave it where the next field can be found.
 */
#include "save_file.h"

#include "byte_stream.h"
#include "gb18030.h"
#include "names.h"
#include "tokens.h"

namespace {

// The same bytes on every platform, whichever system wrote them.
constexpr const char* LINE_END = "\r\n";

bool readName(BytesInMemory& file, std::string& name, const gb18030::Tables& tables) {
    if (!reachNextToken(file)) return false;
    name = keptName(gb18030::toUtf8(takeToken(file), tables), tables);
    return true;
}

bool readNumber(BytesInMemory& file, std::int32_t& field) {
    if (!reachNextToken(file)) return false;
    const ScannedNumber number = scanNumber(file);
    // Stored before the result is reported: 3000000000 leaves 2147483647 in the field, then false
    // stops the reading.
    field = number.hasDigits ? number.value : 0;
    return number.inRange;
}

}  // namespace

std::string saveFileText(const Hero& saved, const gb18030::Tables& tables) {
    std::string text = gb18030::fromUtf8(saved.name, tables) + LINE_END;
    for (std::size_t i = 0; i < SAVED_NUMBERS.size(); ++i) {
        text += std::to_string(saved.*SAVED_NUMBERS[i]);
        // With eight numbers, i = 3 and i = 7 end a line; the others are followed by a space.
        const bool lineEnds = i + 1 == NUMBERS_ON_SECOND_LINE || i + 1 == SAVED_NUMBERS.size();
        text += lineEnds ? LINE_END : " ";
    }
    return text;
}

void readSaveFields(std::string_view fileBytes, Hero& into, const gb18030::Tables& tables) {
    BytesInMemory file = streamOf(std::string(fileBytes));
    if (!readName(file, into.name, tables)) return;
    for (std::int32_t Hero::*field : SAVED_NUMBERS) {
        if (!readNumber(file, into.*field)) return;
    }
}
