#include "screens.h"
#include "support/game_fixture.h"

namespace {

class Shop : public NewHeroTest {
protected:
    static std::string listing(std::int32_t gold) {
        return "========== 冒险者商店 ==========\n"
               "1. 生命药水  价格：15金币\n"
               "2. 铁剑  价格：40金币\n"
               "3. 皮甲  价格：35金币\n"
               "0. 离开商店\n"
               "你的金币：" + std::to_string(gold) + "\n"
               "请选择购买：";
    }

    static int ownedSlots() {
        int owned = 0;
        for (const Item& slot : hero.bag) owned += slot.owned ? 1 : 0;
        return owned;
    }
};

TEST_F(Shop, ListsItsWaresAndLeavesOnZero) {
    startRecording("0\n");
    EXPECT_EQ(showShop(), Screen::GameMenu);
    EXPECT_EQ(recording.transcript, "[clear]\n" + listing(1569325056) + "0\n");
    EXPECT_EQ(hero.gold, 1569325056);
    EXPECT_EQ(ownedSlots(), 0);
}

TEST_F(Shop, BuyingOrRefusingPrintsBelowTheEarlierPasses) {
    hero.gold = 40;
    startRecording("2\n1\n4\n-1\n0\n");
    showShop();
    EXPECT_EQ(recording.transcript, "[clear]\n" + listing(40) + "2\n购买成功！\n[pause 600]\n" +
                                        listing(0) + "1\n金币不足！\n[pause 600]\n" +
                                        listing(0) + "4\n" + listing(0) + "-1\n" + listing(0) +
                                        "0\n");
    EXPECT_EQ(recording.clears, 1);
}

TEST_F(Shop, GoldAgainstThePrice) {
    const struct { std::int32_t gold; const char* choice; bool bought; std::int32_t goldAfter; } cases[] = {
        {15, "1", true, 0},     // exactly the price
        {34, "3", false, 34},   // one below
        {-5, "1", false, -5},   // a save can hold negative gold
        {-5, "2", false, -5},
        {-5, "3", false, -5},
    };
    for (const auto& [gold, choice, bought, goldAfter] : cases) {
        SCOPED_TRACE(::testing::Message() << gold << " gold, choice " << choice);
        giveHeroStartingValues();
        hero.gold = gold;
        startRecording(std::string(choice) + "\n0\n");
        showShop();
        EXPECT_EQ(hero.gold, goldAfter);
        EXPECT_EQ(ownedSlots(), bought ? 1 : 0);
        EXPECT_THAT(recording.transcript, HasSubstr(bought ? "购买成功！" : "金币不足！"));
    }
}

TEST_F(Shop, PurchasesFillTheLowestFreeSlotsWithIndependentCopies) {
    startRecording("2\n1\n1\n0\n");
    showShop();
    EXPECT_EQ(hero.bag[0].name, "铁剑");
    EXPECT_EQ(hero.bag[0].attack, 12);
    EXPECT_EQ(hero.bag[0].price, 40);
    EXPECT_EQ(hero.bag[1].name, "生命药水");
    EXPECT_EQ(hero.bag[2].name, "生命药水");
    EXPECT_EQ(ownedSlots(), 3);
    hero.bag[1].heal = 999;
    EXPECT_EQ(hero.bag[2].heal, 30);
    EXPECT_EQ(shopItems[0].heal, 30);
    for (const Item& ware : shopItems) EXPECT_FALSE(ware.owned);
    EXPECT_EQ(hero.gold, 1569325056 - 70);
}

TEST_F(Shop, OnlyGoldAndTheBagChange) {
    hero.exp = 33;
    startRecording("1\n2\n3\n0\n");
    showShop();
    EXPECT_EQ(heroNumbers(), (std::vector<std::int32_t>{80, 80, 12, 6, 33, 1, 1569325056 - 90, 0}));
}

TEST_F(Shop, AFullBagRefusesThePurchaseAndKeepsTheGold) {
    std::string input;
    for (int i = 0; i < BAG_SLOTS + 1; ++i) input += "1\n";
    startRecording(input + "0\n");
    showShop();
    EXPECT_EQ(ownedSlots(), BAG_SLOTS);
    EXPECT_EQ(hero.gold, 1569325056 - 15 * BAG_SLOTS);
    EXPECT_TRUE(recording.transcript.ends_with(
        "1\n背包已满！\n[pause 600]\n" + listing(1569325056 - 15 * BAG_SLOTS) + "0\n"));
}

TEST_F(Shop, EndsTheGameWhenTheInputEnds) {
    startRecording("1\n");
    EXPECT_EQ(showShop(), Screen::End);
    EXPECT_EQ(ownedSlots(), 1);
}

}  // namespace
