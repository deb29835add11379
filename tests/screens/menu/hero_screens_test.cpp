/*
 * Shows the hero panel and the bag for a hero prepared by the test, and compares the recorded text
 * or pieces. Both screens read the shared hero, so a test changes its level or bag first, then
 * starts the recording and plays the screen. The last test checks that showing them leaves the
 * hero as it was.
 */
#include "screens.h"
#include "save_file.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

#include <limits>

namespace {

class HeroScreens : public NewHeroTest {
protected:
    // The slot gets its own copy of the item, so the catalogue's entry is untouched. The owned
    // mark is set after the copy, which would otherwise overwrite it.
    static void putInBag(std::size_t slot, const Item& item) {
        hero.bag[slot] = item;
        hero.bag[slot].owned = true;
    }
};

TEST_F(HeroScreens, PanelShowsTheHeroUnderItsPortrait) {
    startRecording();
    EXPECT_EQ(played(showHeroPanel()), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript, "[clear]\n" + HERO_PORTRAIT +
                                                   "\n"
                                                   "========== 角色信息 ==========\n" + HERO_NAME + "Knight\n"
                                                   "等级：Lv.1\n"
                                                   "生命：80/80\n"
                                                   "攻击：12\n"
                                                   "防御：6\n"
                                                   "经验：0/80\n"
                                                   "金币：1569325056\n"
                                                   "==============================\n" +
                                                   KEY_WAIT));
    EXPECT_TRUE(recording.pauses.empty());
}

TEST_F(HeroScreens, PanelHandsOverItsPiecesEachByItsKind) {
    startRecording();
    played(showHeroPanel());
    // The header's 10 counts the signs on each side of its title. With two spaces and four
    // characters of two columns each, that makes 10 + 1 + 8 + 1 + 10 = 30 columns, the length of
    // the closing rule.
    EXPECT_TRUE(sameText(recording.pieces, "clear\n"
                                           "picture 勇者\n"
                                           "header 角色信息 10\n"
                                           "lines " + HERO_NAME + "Knight\\n\n"
                                           "lines 等级：Lv.1\\n\n"
                                           "lines 生命：80/80\\n\n"
                                           "lines 攻击：12\\n\n"
                                           "lines 防御：6\\n\n"
                                           "lines 经验：0/80\\n\n"
                                           "lines 金币：1569325056\\n\n"
                                           "rule 30\n"
                                           "key " + KEY_REQUEST + "\n"));
}

// The target is 80 times the level, so level 3 gives 240. The largest level stops at the largest
// number instead of overflowing, while a negative level is shown as it computes, -2 giving -160.
TEST_F(HeroScreens, PanelShowsTheExperienceTargetOfTheLevel) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {3, "经验：0/240\n"},
        {std::numeric_limits<std::int32_t>::max(), "经验：0/2147483647\n"},
        {-2, "经验：0/-160\n"},
    };
    for (const auto& [level, line] : cases) {
        hero.level = level;
        startRecording();
        played(showHeroPanel());
        EXPECT_TRUE(containsText(recording.transcript, line));
    }
}

TEST_F(HeroScreens, EmptyBag) {
    startRecording();
    EXPECT_EQ(played(showBag()), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript,
                         "[clear]\n"
                         "========== 背包 ==========\n" + EMPTY_BAG + "\n" +
                         "==========================\n" +
                         KEY_WAIT));
}

// The items go in out of catalogue order, which shows that the list follows the slots.
TEST_F(HeroScreens, BagListsEachItemWithTheBonusOfItsType) {
    putInBag(0, shopItems[1]);
    putInBag(1, shopItems[0]);
    putInBag(2, shopItems[2]);
    // A copy of the potion with a type that has no bonus text: its line must end after the name,
    // though the potion's other values are still in it.
    Item curio = shopItems[0];
    curio.name = "奇物";
    curio.type = 7;
    putInBag(3, curio);
    startRecording();
    played(showBag());
    EXPECT_TRUE(sameText(recording.transcript,
                         "[clear]\n"
                         "========== 背包 ==========\n"
                         "1. 铁剑  攻击+12\n"
                         "2. 生命药水  回血+30\n"
                         "3. 皮甲  防御+8\n"
                         "4. 奇物\n"
                         "==========================\n" +
                         KEY_WAIT));
}

TEST_F(HeroScreens, AFullBagListsAllTwentySlots) {
    for (std::size_t slot = 0; slot < BAG_SLOTS; ++slot) putInBag(slot, shopItems[2]);
    startRecording();
    played(showBag());
    std::string lines;
    // Slots count from 0 but the list from 1, so the last line bears the number BAG_SLOTS itself.
    for (int number = 1; number <= BAG_SLOTS; ++number) {
        lines += std::to_string(number) + ". 皮甲  防御+8\n";
    }
    EXPECT_TRUE(sameText(recording.transcript,
                         "[clear]\n========== 背包 ==========\n" + lines + "==========================\n" + KEY_WAIT));
}

TEST_F(HeroScreens, NeitherScreenChangesTheHero) {
    putInBag(0, shopItems[0]);
    // The save text stands in for a comparison field by field: a change to anything it holds would
    // make the two texts differ. Several rounds would also reveal a change that builds up from one
    // showing to the next.
    const std::string before = saveFileText(hero, gb18030::builtInTables());
    startRecording();
    for (int i = 0; i < 3; ++i) {
        played(showHeroPanel());
        played(showBag());
    }
    EXPECT_EQ(saveFileText(hero, gb18030::builtInTables()), before);
    EXPECT_TRUE(hero.bag[0].owned);
    EXPECT_FALSE(hero.bag[1].owned);
}

}  // namespace
