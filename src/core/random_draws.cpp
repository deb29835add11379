/*
 * Moves the state on by one multiply and add per draw, and makes each number from the state before
 * that move.
 */
#include "random_draws.h"

namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;

void step(RandomDraws& draws) { draws.state = draws.state * MULTIPLIER + draws.increment; }

}  // namespace

RandomDraws seededDraws(std::uint32_t seed, std::uint64_t stream) {
    RandomDraws draws{.state = 0, .increment = (stream << 1U) | 1U};
    step(draws);
    draws.state += seed;
    step(draws);
    return draws;
}

std::uint32_t nextDraw(RandomDraws& draws) {
    const std::uint64_t old = draws.state;
    step(draws);
    const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // A rotation of 0 would shift left by 32, which is undefined; the mask makes that shift 0.
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
}
