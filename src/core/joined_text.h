#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// Texts joined while the game is compiled: a picture's drawing ends with a name that the
// catalogue shows too, and is kept once.
template <std::size_t Length>
struct JoinedText {
    std::array<char, Length> bytes{};
    constexpr std::string_view text() const { return {bytes.data(), Length}; }
};

template <typename Part>
struct TextLength;
template <std::size_t Size>
struct TextLength<char[Size]> : std::integral_constant<std::size_t, Size - 1> {};  // less its '\0'
template <std::size_t Length>
struct TextLength<JoinedText<Length>> : std::integral_constant<std::size_t, Length> {};

template <typename Part>
constexpr std::string_view textOf(const Part& part) {
    if constexpr (std::is_array_v<Part>) {
        return {part, TextLength<Part>::value};
    } else {
        return part.text();
    }
}

template <typename... Parts>
constexpr auto joined(const Parts&... parts) {
    JoinedText<(TextLength<Parts>::value + ...)> result;
    std::size_t at = 0;
    for (const std::string_view part : {textOf(parts)...}) {
        for (const char byte : part) result.bytes[at++] = byte;
    }
    return result;
}
