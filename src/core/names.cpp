/*
 * Cleans a name for display and cuts it to what the save can hold. keptName joins the two steps,
 * and both walk the name by utf8UnitLength, so they agree on where each character ends and never
 * split one.
 */
#include "names.h"

#include "game_data.h"
#include "gb18030.h"
#include "utf8.h"

bool isControlCharacter(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    // The second byte exists because a longer character must arrive whole; C2 9F is a control, C2
    // A0 is not.
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;  // C1: U+0080 to U+009F
}

std::string printableName(std::string_view utf8Name) {
    std::string shown;
    shown.reserve(utf8Name.size());
    while (!utf8Name.empty()) {
        const std::string_view character = utf8Name.substr(0, utf8UnitLength(utf8Name));
        if (utf8CharacterLength(character) == 0 || isControlCharacter(character)) {
            shown += '?';
        } else {
            shown += character;
        }
        utf8Name.remove_prefix(character.size());
    }
    return shown;
}

bool fitsTheSaveUnmeasured(std::string_view utf8Name) {
    // No character takes more than twice its UTF-8 bytes in GB18030.
    return utf8Name.size() <= NAME_BYTES_SAVED / 2;
}

std::string nameFittingTheSave(std::string_view utf8Name, const gb18030::Tables& tables) {
    if (fitsTheSaveUnmeasured(utf8Name)) return std::string(utf8Name);
    std::size_t savedBytes = 0;
    std::size_t fitting = 0;
    while (fitting < utf8Name.size()) {
        const std::size_t characterLength = utf8UnitLength(utf8Name.substr(fitting));
        savedBytes += gb18030::fromUtf8(utf8Name.substr(fitting, characterLength), tables).size();
        // The sum already counts this character, so stopping before `fitting` moves leaves it out
        // whole.
        if (savedBytes > NAME_BYTES_SAVED) break;
        fitting += characterLength;
    }
    return std::string(utf8Name.substr(0, fitting));
}

std::string keptName(std::string_view utf8Name, const gb18030::Tables& tables) {
    // Replacement comes first because "?" can differ in length from what it replaces, and the cut
    // must measure the final bytes.
    return nameFittingTheSave(printableName(utf8Name), tables);
}
