/*
 * Sets the hero's stats directly, runs the level-up check without a battle, and compares the
 * stats, screens and pauses that result. The hero and the recording are shared, so a case writes
 * all six stats and restarts the recording before the call.
 */
#include "adventure/level_up.h"
#include "support/game_fixture.h"

#include <limits>

namespace {

using LevelUp = GameTest;

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

struct Stats {
    std::int32_t level, exp, maxHp, hp, attack, defense;
};

TEST_F(LevelUp, PaysForAsManyLevelsAsTheExperienceBuys) {
    // Leaving level n costs 80 * n experience, and reaching the exact cost is enough. From level
    // 1, 500 pays 80 + 160 + 240 = 480 and leaves 20, short of the next 320. In the last row the
    // cost stops at MAX, so one payment leaves 0 and the loop has nothing more to spend.
    const struct {
        Stats before;
        Stats after;
        int screens;
    } cases[] = {
        {{1, 79, 80, 80, 12, 6}, {1, 79, 80, 80, 12, 6}, 0},
        {{1, 80, 80, 80, 12, 6}, {2, 0, 100, 100, 20, 11}, 1},
        {{1, 90, 80, 6, 12, 6}, {2, 10, 100, 100, 20, 11}, 1},  // a fight left 6 hit points
        {{2, 159, 100, 100, 20, 11}, {2, 159, 100, 100, 20, 11}, 0},
        {{2, 160, 100, 100, 20, 11}, {3, 0, 120, 120, 28, 16}, 1},
        {{1, 500, 80, 80, 12, 6}, {4, 20, 140, 140, 36, 21}, 3},  // 485 from a save, +15
        // Levels below 1 cost nothing; they gain nothing rather than levels without end.
        {{0, 500, 80, 80, 12, 6}, {0, 500, 80, 80, 12, 6}, 0},
        {{MIN, MAX, 80, 80, 12, 6}, {MIN, MAX, 80, 80, 12, 6}, 0},
        // At the very top everything saturates, and the loop still ends.
        {{MAX, MAX, MAX, 1, MAX, MAX - 1}, {MAX, 0, MAX, MAX, MAX, MAX}, 1},
    };
    for (const auto& [before, after, screens] : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << before.level << ", exp " << before.exp);
        hero.level = before.level;
        hero.exp = before.exp;
        hero.maxHp = before.maxHp;
        hero.hp = before.hp;
        hero.attack = before.attack;
        hero.defense = before.defense;
        startRecording();
        played(checkLevelUp());
        EXPECT_EQ(hero.level, after.level);
        EXPECT_EQ(hero.exp, after.exp);
        EXPECT_EQ(hero.maxHp, after.maxHp);
        EXPECT_EQ(hero.hp, after.hp);
        EXPECT_EQ(hero.attack, after.attack);
        EXPECT_EQ(hero.defense, after.defense);
        EXPECT_EQ(recording.clears, screens);
        // Parentheses matter here: they build as many entries of 1500 as there are screens, and an
        // empty list for none, where braces would list the two numbers themselves.
        EXPECT_EQ(recording.pauses, std::vector<int>(static_cast<std::size_t>(screens), 1500));
    }
}

TEST_F(LevelUp, ShowsOneScreenPerLevelInOrder) {
    giveHeroStartingValues();
    hero.exp = 500;
    startRecording();
    played(checkLevelUp());
    std::string expected;
    // The screen names the level just reached, so a start at level 1 shows 2 first.
    for (int level : {2, 3, 4}) {
        expected += "[clear]\n"
                    "==================== 升级成功 ====================\n"
                    "          恭喜你升级到 Lv." + std::to_string(level) + " !\n"
                    "  生命上限+20  攻击力+8  防御力+5\n"
                    "==================================================\n"
                    "[pause 1500]\n";
    }
    EXPECT_TRUE(sameText(recording.transcript, expected));
}

}  // namespace
