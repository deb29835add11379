#pragma once

namespace platform::posix {

// Whether Unicode gives the character an ambiguous East Asian width: one column in most
// terminals, two in those set for Chinese (the line and block characters, ·, ①, →, ■, α, ä...).
bool hasAmbiguousWidth(char32_t character);

// Whether Unicode gives the character a wide or full-width East Asian width: two columns in every
// terminal (the CJK ideographs of every plane, emoji, full-width forms).
bool hasWideWidth(char32_t character);

}  // namespace platform::posix
