#pragma once

#include <cstdint>
#include <limits>

// Game numbers are signed 32-bit. Values loaded from a save can sit at the limits, so sums and
// products are worked out wide and clamped to the nearest bound rather than overflowing.

inline std::int32_t clampToInt32(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (value < lowest) return static_cast<std::int32_t>(lowest);
    if (value > highest) return static_cast<std::int32_t>(highest);
    return static_cast<std::int32_t>(value);
}

inline std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return clampToInt32(std::int64_t{a} + b);
}

inline std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    return clampToInt32(std::int64_t{a} - b);
}

inline std::int32_t saturatingMul(std::int32_t a, std::int32_t b) {
    return clampToInt32(std::int64_t{a} * b);
}
