/*
 * Plays whole battles against the catalogue's monsters and checks the hero, the next screen and
 * the recorded text. The hero and the recording are shared state: a test sets the stats it needs,
 * and fight() restarts the recording, plays one battle to its end and counts the blow lines. Some
 * tests fight several times without resetting the hero, so one battle begins with what the last
 * one left. The expected numbers rest on the catalogue's stats and change with them.
 */
#include "screens.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

#include <limits>

namespace {

class Battle : public NewHeroTest {
protected:
    struct Fight {
        Screen next;
        int heroBlows = 0;
        int monsterBlows = 0;
    };

    // Restarting the recording first makes the counts cover this battle alone. The hero is not
    // reset here, so a caller that wants a fresh one sees to it beforehand.
    static Fight fight(std::size_t monsterIndex) {
        startRecording();
        Fight result{played(battle(monsters[monsterIndex]))};
        result.heroBlows = countLines("你对 ");
        result.monsterBlows = countLines(monsters[monsterIndex].name + " 对你造成 ");
        return result;
    }

    // The newline in the search ties a match to the beginning of a line. The transcript's very
    // first line is therefore not counted, which costs no blow, as those follow the opening.
    static int countLines(const std::string& start) {
        int count = 0;
        for (std::size_t at = recording.transcript.find("\n" + start); at != std::string::npos;
             at = recording.transcript.find("\n" + start, at + 1)) {
            ++count;
        }
        return count;
    }

    // Experience and gold stay as they were.
    static void setHero(std::int32_t level, std::int32_t hp, std::int32_t attack,
                        std::int32_t defense) {
        hero.level = level;
        hero.hp = hero.maxHp = hp;
        hero.attack = attack;
        hero.defense = defense;
    }
};

// A blow deals attack minus defense, but at least 1: the hero's 12 - 2 is 10, the slime's 5 - 6
// becomes 1. The hero strikes first, so the slime's 30 hit points last three blows and two come
// back.
TEST_F(Battle, SlimeFightReadsBlowByBlow) {
    startRecording();
    EXPECT_EQ(played(battle(monsters[0])), Screen::ExplorationMap);
    EXPECT_TRUE(sameText(recording.transcript,
                         "[clear]\n" + std::string(monsters[0].art.art) + "\n[pause 800]\n"
                         "遭遇了【软泥史莱姆】！\n"
                         "你对 软泥史莱姆 造成 10 点伤害！\n[pause 600]\n"
                         "软泥史莱姆 对你造成 1 点伤害！\n[pause 600]\n"
                         "你对 软泥史莱姆 造成 10 点伤害！\n[pause 600]\n"
                         "软泥史莱姆 对你造成 1 点伤害！\n[pause 600]\n"
                         "你对 软泥史莱姆 造成 10 点伤害！\n[pause 600]\n"
                         "战斗胜利！\n"
                         "获得经验：15  金币：10\n" +
                         KEY_WAIT));
    EXPECT_EQ(hero.hp, 78);
    EXPECT_EQ(hero.exp, 15);
    EXPECT_EQ(hero.gold, 1569325056 + 10);
}

// A monster comes as its picture, by name, and each blow as a line with its pause.
TEST_F(Battle, HandsOverItsPiecesEachByItsKind) {
    startRecording();
    played(battle(monsters[2]));
    const std::string opening = "clear\n"
                                "picture 暗影恶龙 · 终极大BOSS\n"
                                "pause 800\n"
                                "lines 遭遇了【暗影恶龙(BOSS)】！\\n\n"
                                "lines 你对 暗影恶龙(BOSS) 造成 2 点伤害！\\n\n"
                                "pause 600\n";
    EXPECT_TRUE(sameText(recording.pieces.substr(0, opening.size()), opening));
}

TEST_F(Battle, BlowsAndOutcomeFollowFromTheStats) {
    struct Stats { std::int32_t level, hp, attack, defense; };
    const Stats fresh = {1, 80, 12, 6};
    // The dragon hits defense 6 for 19, so four blows take 76 of 80 and the fifth fells the hero.
    // Against defense 16 it deals 9: eleven blows leave 120 - 99 = 21, and the hero's twelfth
    // wins.
    const struct {
        Stats hero;
        std::size_t monster;
        Screen next;
        int heroBlows, monsterBlows;
        std::int32_t hpAfter, expWon, goldWon;
    } cases[] = {
        {fresh, 0, Screen::ExplorationMap, 3, 2, 78, 15, 10},
        {fresh, 1, Screen::ExplorationMap, 7, 6, 56, 25, 20},
        {fresh, 2, Screen::End, 5, 5, 80, 0, 0},  // a defeat writes nothing to the hero
        {{3, 120, 28, 16}, 2, Screen::ExplorationMap, 12, 11, 21, 100, 150},
        {{2, 100, 20, 11}, 2, Screen::End, 8, 8, 100, 0, 0},
        {{4, 140, 36, 21}, 0, Screen::ExplorationMap, 1, 0, 140, 15, 10},  // one blow, none back
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(::testing::Message() << "attack " << expected.hero.attack << " against "
                                          << monsters[expected.monster].name);
        // Needed before setHero: experience is compared as a total that starts from 0, so what an
        // earlier case won must be gone.
        giveHeroStartingValues();
        setHero(expected.hero.level, expected.hero.hp, expected.hero.attack, expected.hero.defense);
        const Fight result = fight(expected.monster);
        EXPECT_EQ(result.next, expected.next);
        EXPECT_EQ(result.heroBlows, expected.heroBlows);
        EXPECT_EQ(result.monsterBlows, expected.monsterBlows);
        EXPECT_EQ(hero.hp, expected.hpAfter);
        EXPECT_EQ(hero.exp, expected.expWon);
        EXPECT_EQ(hero.gold - STARTING_HERO.gold, expected.goldWon);
    }
}

TEST_F(Battle, DefeatEndsTheGameAfterItsLineAndPause) {
    fight(2);
    EXPECT_TRUE(recording.transcript.ends_with(
        "暗影恶龙(BOSS) 对你造成 19 点伤害！\n[pause 600]\n你被击败了...游戏结束\n[pause 2000]\n"));
    EXPECT_EQ(recording.keyWaits, 0);
    EXPECT_EQ(hero.gold, 1569325056);
}

// Six blows of 4 cost 24 hit points a fight. The 75 experience stays below the 80 that level 2
// costs, so nothing refills them, and the fourth fight's second blow takes the last 8.
TEST_F(Battle, HitPointsCarryFromFightToFight) {
    for (std::int32_t hpLeft : {56, 32, 8}) {
        EXPECT_EQ(fight(1).next, Screen::ExplorationMap);
        EXPECT_EQ(hero.hp, hpLeft);
    }
    EXPECT_EQ(hero.exp, 75);
    EXPECT_EQ(hero.level, 1);
    const Fight fourth = fight(1);
    EXPECT_EQ(fourth.next, Screen::End);
    EXPECT_EQ(fourth.heroBlows, 2);
    EXPECT_EQ(fourth.monsterBlows, 2);
}

// The slime's 15 and three times 25 make 90 experience; the level costs 80 and leaves 10.
TEST_F(Battle, LevelUpAfterAVictoryRefillsHitPoints) {
    fight(0);
    for (std::int32_t hpLeft : {54, 30}) {
        fight(1);
        EXPECT_EQ(hero.hp, hpLeft);
    }
    fight(1);  // leaves 6 hit points, then the level-up
    EXPECT_EQ(hero.level, 2);
    EXPECT_EQ(hero.exp, 10);
    EXPECT_EQ(hero.hp, 100);
    EXPECT_EQ(hero.maxHp, 100);
    EXPECT_EQ(hero.attack, 20);
    EXPECT_EQ(hero.defense, 11);
    EXPECT_TRUE(recording.transcript.ends_with("==================================================\n"
                                               "[pause 1500]\n" + KEY_WAIT));
}

// A defeat does not write hit points back, so -7 stays -7 instead of becoming 0.
TEST_F(Battle, HeroWithoutHitPointsFallsWithoutABlow) {
    for (std::int32_t hp : {0, -7}) {
        hero.hp = hp;
        const Fight result = fight(0);
        EXPECT_EQ(result.next, Screen::End);
        EXPECT_TRUE(recording.transcript.ends_with(
            "遭遇了【软泥史莱姆】！\n你被击败了...游戏结束\n[pause 2000]\n"));
        EXPECT_EQ(hero.hp, hp);
    }
}

// Both 1 - 2 and 5 - 5 count as 1, so the slime's 30 hit points take 30 blows, with 29 in return.
TEST_F(Battle, WeakBlowsStillDealOne) {
    hero.attack = 1;   // below the slime's defense
    hero.defense = 5;  // equal to the slime's attack
    hero.hp = 1000;
    const Fight result = fight(0);
    EXPECT_EQ(result.heroBlows, 30);
    EXPECT_EQ(result.monsterBlows, 29);
    EXPECT_TRUE(lacksText(recording.transcript, "造成 0 "));
    EXPECT_EQ(hero.hp, 1000 - 29);
}

TEST_F(Battle, RewardsAndExtremeStatsSaturateInsteadOfOverflowing) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    hero.gold = MAX - 5;
    hero.level = 0;  // gains no level, so the sum stays to be seen
    hero.exp = MAX - 5;
    fight(0);
    EXPECT_EQ(hero.gold, MAX);
    EXPECT_EQ(hero.exp, MAX);

    giveHeroStartingValues();
    hero.gold = MIN;
    hero.attack = MIN;     // attack minus defense would pass the lower bound
    hero.defense = MIN;    // the slime's attack minus this would pass the upper bound
    // The hero's blow counts as 1, and the slime's stops at MAX, which ends the fight at once.
    const Fight result = fight(0);
    EXPECT_EQ(result.next, Screen::End);
    EXPECT_TRUE(containsText(recording.transcript, "你对 软泥史莱姆 造成 1 点伤害！"));
    EXPECT_TRUE(containsText(recording.transcript, "对你造成 2147483647 点伤害！"));
}

}  // namespace
