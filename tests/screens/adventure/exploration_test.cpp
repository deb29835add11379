#include "screens.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

namespace {

class Exploration : public NewHeroTest {
protected:
    void SetUp() override {
        NewHeroTest::SetUp();
        hero.areaIndex = 1;  // so that a map left without a choice shows it kept
    }

    Monster encounter;
};

const std::string MAP =
    "[clear]\n"
    "========== 探索地图 ==========\n"
    "1. 迷雾森林\n"
    "2. 幽暗洞穴\n"
    "3. 魔王城堡\n"
    "0. 返回主界面\n" + AREA_PROMPT;

TEST_F(Exploration, ZeroLeadsBackWithoutADraw) {
    startRecording("0\n");
    EXPECT_EQ(played(exploreMap(encounter)), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript, MAP + "0\n"));
    EXPECT_EQ(hero.areaIndex, 1);
    EXPECT_EQ(recording.drawsTaken, 0);
}

// The map's entries come from the catalogue, and its prompt awaits one of their numbers.
TEST_F(Exploration, TheMapHandsOverItsPiecesEachByItsKind) {
    startRecording("0\n");
    played(exploreMap(encounter));
    EXPECT_TRUE(sameText(recording.pieces, "clear\n"
                                           "header 探索地图 10\n"
                                           "menu 1. 迷雾森林 | 2. 幽暗洞穴 | 3. 魔王城堡 | 0. 返回主界面\n"
                                           "prompt " + AREA_PROMPT + " (a number, 0 to 3)\n"
                                           "typed 0\\n\n"));
}

TEST_F(Exploration, NumbersThatAreNoAreaShowTheMapAgain) {
    for (const char* typed : {"4", "-1", "x"}) {
        SCOPED_TRACE(typed);
        startRecording(std::string(typed) + "\n");
        EXPECT_EQ(played(exploreMap(encounter)), Screen::ExplorationMap);
        EXPECT_TRUE(sameText(recording.transcript, MAP + typed + "\n"));
        EXPECT_EQ(hero.areaIndex, 1);
        EXPECT_EQ(recording.drawsTaken, 0);
    }
}

TEST_F(Exploration, ArrivalShowsTheAreaAndDrawsOneMonster) {
    startRecording("3\n", {7});
    EXPECT_EQ(played(exploreMap(encounter)), Screen::Battle);
    EXPECT_EQ(hero.areaIndex, 2);
    EXPECT_TRUE(sameText(recording.transcript, MAP + "3\n[clear]\n" + std::string(areas[2].art.art) +
                                                   "\n[pause 800]\n"
                                                   "进入【魔王城堡】，" + EXPLORING + "\n[pause 1000]\n"));
    EXPECT_EQ(recording.drawsTaken, 1);
    EXPECT_EQ(encounter.name, monsters[1].name);  // 7 mod 3
}

// The area sets the scene only: every area meets every monster by the same rule.
TEST_F(Exploration, TheDrawDecidesTheMonsterWhateverTheArea) {
    const struct { const char* area; std::uint32_t draw; std::size_t monster; } cases[] = {
        {"1", 0, 0}, {"1", 2, 2}, {"2", 4, 1}, {"3", 2147483647, 1}, {"3", 9, 0}, {"2", 4294967295, 0},
    };
    for (const auto& [area, draw, monster] : cases) {
        SCOPED_TRACE(::testing::Message() << "area " << area << ", draw " << draw);
        startRecording(std::string(area) + "\n", {draw});
        EXPECT_EQ(played(exploreMap(encounter)), Screen::Battle);
        EXPECT_EQ(encounter.name, monsters[monster].name);
        EXPECT_EQ(encounter.hp, monsters[monster].hp);
    }
}

// The draw is over a fixed number of kinds, the game's rule: a monster added to the catalogue
// without changing the draw in exploration.cpp would never be met.
TEST_F(Exploration, EveryMonsterOfTheCatalogueCanBeMet) {
    for (std::size_t kind = 0; kind < monsters.size(); ++kind) {
        startRecording("1\n", {static_cast<std::uint32_t>(kind)});
        played(exploreMap(encounter));
        EXPECT_TRUE(sameText(encounter.name, monsters[kind].name))
            << "draw " << kind << " meets another monster: the encounter draw (MONSTER_KINDS in "
            << "exploration.cpp) does not cover the catalogue";
    }
}

TEST_F(Exploration, AVictoryLeadsBackToTheMapAndADefeatEndsTheGame) {
    // menu: explore; forest, slime; key; castle, slime; back; menu: explore; forest, dragon.
    play("1\nKnight\n3\n1\n3\n0\n3\n1\n", {0, 3, 2});
    EXPECT_EQ(hero.exp, 30);
    EXPECT_EQ(hero.areaIndex, 0);
    EXPECT_EQ(recording.drawsTaken, 3);
    EXPECT_EQ(recording.keyWaits, 2);
    EXPECT_TRUE(containsText(recording.transcript, KEY_WAIT + MAP + "3\n"));
    EXPECT_TRUE(containsText(recording.transcript, KEY_WAIT + MAP + "0\n[clear]\n====="));
    EXPECT_TRUE(recording.transcript.ends_with("你被击败了...游戏结束\n[pause 2000]\n"));
}

}  // namespace
