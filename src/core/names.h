#pragma once

#include "gb18030.h"

#include <string>
#include <string_view>

// A name comes from the keyboard or from someone's save file, and goes to the screen: each
// control character in it (C0 but the white space that ends a token, DEL, and C1) and each byte
// that is no UTF-8 becomes "?", so no name can drive the terminal.
std::string printableName(std::string_view utf8Name);

// Whether one whole UTF-8 character is such a control character.
bool isControlCharacter(std::string_view character);

// Whether a name fits the save whatever its characters are, so that nothing need measure it (the
// page, which fetches the codec's tables, can then take a name before they have come).
bool fitsTheSaveUnmeasured(std::string_view utf8Name);

// The longest run of whole characters at the start of a name whose bytes in the save file
// number at most NAME_BYTES_SAVED.
std::string nameFittingTheSave(std::string_view utf8Name, const gb18030::Tables& tables);

// A name as the game keeps it, from the keyboard or from a save: printable, and fitting the save.
std::string keptName(std::string_view utf8Name, const gb18030::Tables& tables);
