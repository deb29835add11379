#pragma once

#include <string>
#include <string_view>

// The Windows console speaks UTF-16; these convert the program's UTF-8 to and from it.
namespace codec {

std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);

}  // namespace codec
