/*
 * Drives showShop with scripted input lines and checks the transcript, the global hero's gold and
 * bag, and the screen that comes next. The expected text is put together from listing(), which
 * follows the catalogue, while the first two tests spell the wares out. The fixture gives a new
 * hero with an empty bag and far more gold than the wares cost, so a test about scarce gold sets
 * hero.gold itself, before the shop opens.
 */
#include "screens.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

namespace {

// References into the catalogue, so expected prices follow it. The number typed in the shop is the
// index plus one: "1" buys POTION, "2" SWORD, "3" ARMOUR.
const Item& POTION = shopItems[0];
const Item& SWORD = shopItems[1];
const Item& ARMOUR = shopItems[2];

class Shop : public NewHeroTest {
protected:
    // The shop's screen as the catalogue makes it; the first test pins its text once.
    static std::string listing(std::int32_t gold) {
        // Runs from the header to the prompt, without the clear before it or the typed answer
        // after it, so a test can join several passes by adding what comes between them.
        std::string shown = "========== 冒险者商店 ==========\n";
        for (std::size_t i = 0; i < shopItems.size(); ++i) {
            shown += std::to_string(i + 1) + ". " + shopItems[i].name + "  价格：" +
                     std::to_string(shopItems[i].price) + "金币\n";
        }
        return shown + "0. 离开商店\n你的金币：" + std::to_string(gold) + "\n" + SHOP_PROMPT;
    }

    static int ownedSlots() {
        int owned = 0;
        // A slot counts by its owned flag alone; its name and price play no part.
        for (const Item& slot : hero.bag) owned += slot.owned ? 1 : 0;
        return owned;
    }
};

TEST_F(Shop, ListsItsWaresAndLeavesOnZero) {
    startRecording("0\n");
    EXPECT_EQ(played(showShop()), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript, "[clear]\n"
                                                          "========== 冒险者商店 ==========\n"
                                                          "1. 生命药水  价格：15金币\n"
                                                          "2. 铁剑  价格：40金币\n"
                                                          "3. 皮甲  价格：35金币\n"
                                                          "0. 离开商店\n"
                                                          "你的金币：1569325056\n" + SHOP_PROMPT + "0\n"));
    EXPECT_TRUE(sameText(recording.transcript, "[clear]\n" + listing(STARTING_HERO.gold) + "0\n"));
    EXPECT_EQ(hero.gold, STARTING_HERO.gold);
    EXPECT_EQ(ownedSlots(), 0);
}

TEST_F(Shop, HandsOverItsPiecesEachByItsKind) {
    startRecording("0\n");
    played(showShop());
    EXPECT_TRUE(sameText(recording.pieces, "clear\n"
                                           "header 冒险者商店 10\n"
                                           "menu 1. 生命药水  价格：15金币 | 2. 铁剑  价格：40金币 | "
                                           "3. 皮甲  价格：35金币 | 0. 离开商店\n"
                                           "lines 你的金币：1569325056\\n\n"
                                           "prompt " + SHOP_PROMPT + " (a number, 0 to 3)\n"
                                           "typed 0\\n\n"));
}

TEST_F(Shop, BuyingOrRefusingPrintsBelowTheEarlierPasses) {
    hero.gold = SWORD.price;
    // With 40 gold, "2" buys the sword and leaves 0, and "1" is refused because the potion costs
    // 15. "4" and "-1" lie outside 0 to 3, so the list is drawn again with no message and no
    // pause. "0" leaves.
    startRecording("2\n1\n4\n-1\n0\n");
    played(showShop());
    EXPECT_TRUE(sameText(recording.transcript,
                         "[clear]\n" + listing(SWORD.price) + "2\n购买成功！\n[pause 600]\n" + listing(0) +
                             "1\n金币不足！\n[pause 600]\n" + listing(0) + "4\n" + listing(0) + "-1\n" +
                             listing(0) + "0\n"));
    EXPECT_EQ(recording.clears, 1);
}

TEST_F(Shop, GoldAgainstThePrice) {
    // The negative rows guard the comparison's sign: -5 taken as an unsigned 32-bit number is
    // 4294967291, which would pay for anything.
    const struct { std::int32_t gold; const char* choice; bool bought; std::int32_t goldAfter; } cases[] = {
        {POTION.price, "1", true, 0},                    // exactly the price
        {ARMOUR.price - 1, "3", false, ARMOUR.price - 1},  // one below
        {-5, "1", false, -5},   // a save can hold negative gold
        {-5, "2", false, -5},
        {-5, "3", false, -5},
    };
    for (const auto& [gold, choice, bought, goldAfter] : cases) {
        SCOPED_TRACE(::testing::Message() << gold << " gold, choice " << choice);
        // Empties the bag again, so that ownedSlots() counts this case's purchase alone. It also
        // resets the gold and the recording, so both are set after it.
        giveHeroStartingValues();
        hero.gold = gold;
        startRecording(std::string(choice) + "\n0\n");
        played(showShop());
        EXPECT_EQ(hero.gold, goldAfter);
        EXPECT_EQ(ownedSlots(), bought ? 1 : 0);
        EXPECT_TRUE(containsText(recording.transcript, bought ? "购买成功！" : "金币不足！"));
    }
}

TEST_F(Shop, PurchasesFillTheLowestFreeSlotsWithIndependentCopies) {
    // The sword goes to slot 0 and the two potions to slots 1 and 2, in the order bought.
    startRecording("2\n1\n1\n0\n");
    played(showShop());
    EXPECT_EQ(hero.bag[0].name, SWORD.name);
    EXPECT_EQ(hero.bag[0].attack, SWORD.attack);
    EXPECT_EQ(hero.bag[0].price, SWORD.price);
    EXPECT_EQ(hero.bag[1].name, POTION.name);
    EXPECT_EQ(hero.bag[2].name, POTION.name);
    EXPECT_EQ(ownedSlots(), 3);
    // Were the two potions one shared item, this change would show in slot 2 as well.
    hero.bag[1].heal = 999;
    EXPECT_EQ(hero.bag[2].heal, POTION.heal);
    // Buying marks the copy in the bag as owned; the catalogue's own item must stay unmarked, or
    // later copies would start out owned.
    for (const Item& ware : shopItems) EXPECT_FALSE(ware.owned);
    // 40 + 2 * 15 = 70 gold spent, which leaves 1569324986.
    EXPECT_EQ(hero.gold, STARTING_HERO.gold - SWORD.price - 2 * POTION.price);
}

TEST_F(Shop, OnlyGoldAndTheBagChange) {
    // A value other than the starting one, so that a shop that reset the experience would be
    // caught.
    hero.exp = 33;
    startRecording("1\n2\n3\n0\n");
    played(showShop());
    Hero expected = STARTING_HERO;
    expected.exp = 33;
    // One of each ware: 15 + 40 + 35 = 90 gold.
    expected.gold -= POTION.price + SWORD.price + ARMOUR.price;
    EXPECT_EQ(heroNumbers(), savedNumbersOf(expected));
}

TEST_F(Shop, AFullBagRefusesThePurchaseAndKeepsTheGold) {
    std::string input;
    // One purchase more than the bag has slots, so only the last is refused.
    for (int i = 0; i < BAG_SLOTS + 1; ++i) input += "1\n";
    startRecording(input + "0\n");
    played(showShop());
    EXPECT_EQ(ownedSlots(), BAG_SLOTS);
    const std::int32_t goldLeft = STARTING_HERO.gold - POTION.price * BAG_SLOTS;
    EXPECT_EQ(hero.gold, goldLeft);
    EXPECT_TRUE(recording.transcript.ends_with("1\n背包已满！\n[pause 600]\n" + listing(goldLeft) + "0\n"));
}

TEST_F(Shop, EndsTheGameWhenTheInputEnds) {
    // No "0" follows, so the input runs out at the second prompt. The purchase made before that
    // stays in the bag.
    startRecording("1\n");
    EXPECT_EQ(played(showShop()), Screen::End);
    EXPECT_EQ(ownedSlots(), 1);
}

}  // namespace
