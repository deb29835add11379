#include "console/codec.h"
#include "core/game_data.h"
#include "core/saturating.h"
#include "support/game_fixture.h"

#include <algorithm>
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

namespace {

TEST_F(GameData, AreasAndWaresHoldTheirFixedValues) {
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].name, "迷雾森林");
    EXPECT_EQ(areas[1].name, "幽暗洞穴");
    EXPECT_EQ(areas[2].name, "魔王城堡");
    EXPECT_EQ(areas[0].tier, 2);
    EXPECT_EQ(areas[1].tier, 2);
    EXPECT_EQ(areas[2].tier, 1);

    ASSERT_EQ(shopItems.size(), 3u);
    struct Expected { const char* name; std::int32_t type, attack, defense, heal, price; };
    const Expected expected[] = {
        {"生命药水", HEAL_ITEM, 0, 0, 30, 15},
        {"铁剑", ATTACK_ITEM, 12, 0, 0, 40},
        {"皮甲", DEFENSE_ITEM, 0, 8, 0, 35},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const Item& item = shopItems[i];
        EXPECT_EQ(item.name, expected[i].name);
        EXPECT_EQ(item.type, expected[i].type);
        EXPECT_EQ(item.attack, expected[i].attack);
        EXPECT_EQ(item.defense, expected[i].defense);
        EXPECT_EQ(item.heal, expected[i].heal);
        EXPECT_EQ(item.price, expected[i].price);
        EXPECT_FALSE(item.owned);
    }
}

// The pictures are drawn for a GBK console; their sizes there are fixed.
TEST_F(GameData, PicturesHaveTheirGbkSizes) {
    const struct { const std::string& art; std::size_t gbkBytes; } pictures[] = {
        {monsters[0].art, 88}, {monsters[1].art, 91}, {monsters[2].art, 287},
        {areas[0].art, 79},    {areas[1].art, 146},   {areas[2].art, 146},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.art);
        const std::string gbk = codec::fromUtf8(picture.art, "GBK");
        EXPECT_EQ(gbk.size(), picture.gbkBytes);
        EXPECT_EQ(std::count(gbk.begin(), gbk.end(), '?'),
                  std::count(picture.art.begin(), picture.art.end(), '?'))
            << "a character GBK lacks";
        EXPECT_EQ(picture.art.back(), '\n');
        EXPECT_EQ(picture.art.find(" \n"), std::string::npos) << "a line ends in a space";
    }
}

TEST_F(GameData, HeroStartsEmpty) {
    const Hero empty;
    EXPECT_EQ(empty.name, "");
    for (std::int32_t number : {empty.hp, empty.maxHp, empty.attack, empty.defense, empty.exp,
                                empty.level, empty.gold, empty.areaIndex}) {
        EXPECT_EQ(number, 0);
    }
    for (const Item& slot : empty.bag) EXPECT_FALSE(slot.owned);
}

TEST(Saturating, ClampsAtBothBoundsAndIsExactInside) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(saturatingAdd(MAX, 1), MAX);
    EXPECT_EQ(saturatingAdd(MIN, -1), MIN);
    EXPECT_EQ(saturatingAdd(MAX - 10, 10), MAX);
    EXPECT_EQ(saturatingAdd(40, 2), 42);
    EXPECT_EQ(saturatingSub(MIN, 1), MIN);
    EXPECT_EQ(saturatingSub(MAX, -1), MAX);
    EXPECT_EQ(saturatingSub(12, 30), -18);
    EXPECT_EQ(saturatingMul(MAX, 80), MAX);
    EXPECT_EQ(saturatingMul(MIN, 80), MIN);
    EXPECT_EQ(saturatingMul(-3, 80), -240);
    EXPECT_EQ(experienceToLevelUp(3), 240);
    EXPECT_EQ(experienceToLevelUp(26843546), MAX);  // 26843546 x 80 passes the bound
    EXPECT_EQ(experienceToLevelUp(26843545), 2147483600);
}

}  // namespace
