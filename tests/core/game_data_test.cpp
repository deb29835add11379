#include "console/codec.h"
#include "core/game_data.h"
#include "core/saturating.h"
#include "support/game_fixture.h"

#include <limits>

namespace {

using GameData = GameTest;

TEST_F(GameData, MonstersHoldTheirFixedValues) {
    ASSERT_EQ(monsters.size(), 3u);
    struct Expected { const char* name; std::int32_t hp, attack, defense, exp, gold; };
    const Expected expected[] = {
        {"软泥史莱姆", 30, 5, 2, 15, 10},
        {"贪婪哥布林", 50, 10, 4, 25, 20},
        {"暗影恶龙(BOSS)", 200, 25, 10, 100, 150},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(monsters[i].name, expected[i].name);
        EXPECT_EQ(monsters[i].hp, expected[i].hp);
        EXPECT_EQ(monsters[i].attack, expected[i].attack);
        EXPECT_EQ(monsters[i].defense, expected[i].defense);
        EXPECT_EQ(monsters[i].exp, expected[i].exp);
        EXPECT_EQ(monsters[i].gold, expected[i].gold);
    }
}

}  // namespace
