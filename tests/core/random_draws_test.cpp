#include "game_data.h"
#include "random_draws.h"
#include "support/seed_draws.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The generator's own published example (seed 42 on stream 54): the game's draws are PCG32's, so
// any build, or another program, can draw them again.
TEST(RandomDraws, ArePcg32) {
    RandomDraws draws = seededDraws(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t number : expected) EXPECT_EQ(nextDraw(draws), number);
}

// The table every build's tests play: a seed's first encounters, one draw each, modulo 3.
TEST(RandomDraws, MeetTheMonstersOfTheSeedTable) {
    const std::vector<SeedDraws> table = seedDrawsTable();
    ASSERT_GE(table.size(), 3U) << "tests/support/seed_draws.tsv could not be read";
    for (const SeedDraws& row : table) {
        SCOPED_TRACE(::testing::Message() << "seed " << row.seed);
        RandomDraws draws = seededDraws(row.seed);
        for (const std::string& name : row.monstersMet) EXPECT_EQ(monsters[nextDraw(draws) % 3].name, name);
    }
}

}  // namespace
