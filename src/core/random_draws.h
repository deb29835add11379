#pragma once

#include <cstdint>

// The game's own random numbers, the same in every build, so that one seed means one run
// wherever it is played: PCG32 (a 64-bit linear congruential state, each 32-bit number taken
// from it by an xorshift and a rotation).
struct RandomDraws {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;  // odd; it picks one of the generator's streams
};

// The game draws from one fixed stream; `stream` is there for the generator's published
// examples.
constexpr std::uint64_t GAME_STREAM = 721347520444481703ULL;

RandomDraws seededDraws(std::uint32_t seed, std::uint64_t stream = GAME_STREAM);

// The next number, from 0 to 2^32 - 1.
std::uint32_t nextDraw(RandomDraws& draws);
