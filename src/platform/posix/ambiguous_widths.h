#pragma once

namespace platform::posix {

// Whether Unicode gives the character an ambiguous East Asian width: one column in most
// terminals, two in those set for Chinese (the line and block characters, ·, ①, →, ■, α, ä...).
bool hasAmbiguousWidth(char32_t character);

}  // namespace platform::posix
