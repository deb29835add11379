/*
 * Checks how screens hand over to one another, by feeding scripted lines as input and comparing
 * what was recorded. Some tests call the menu function directly and check the screen it returns;
 * the others run the game from the title until it is left or the script runs out.
 */
#include "console/navigation.h"
#include "console/screens.h"
#include "core/pictures.h"
#include "support/game_fixture.h"

namespace {

using Navigation = GameTest;

const std::string MENU = std::string("[clear]\n") + GAME_BANNER +
                         "    1. 角色面板     2. 背包物品\n"
                         "    3. 冒险探索     4. 商店购物\n"
                         "    5. 保存游戏     0. 返回标题\n"
                         "=====================================================\n"
                         "\n"
                         "请输入功能编号：";

TEST_F(Navigation, GameMenuShowsItsTextAnEmptyLineAndThePrompt) {
    giveHeroStartingValues();
    startRecording("6\n-1\n100\nx\n");
    // The four lines were scripted once above, so each call must consume exactly one; clearing the
    // transcript lets each answer be compared alone.
    for (const char* typed : {"6", "-1", "100", "x"}) {
        SCOPED_TRACE(typed);
        recording.transcript.clear();
        EXPECT_EQ(gameMenu(), Screen::GameMenu);
        EXPECT_EQ(recording.transcript, MENU + typed + "\n");
    }
}

TEST_F(Navigation, GameMenuChoicesLeadToTheirScreens) {
    const std::pair<const char*, Screen> choices[] = {
        {"0", Screen::Title},          {"1", Screen::HeroPanel}, {"2", Screen::Bag},
        {"3", Screen::ExplorationMap}, {"4", Screen::Shop},      {"5", Screen::Save},
    };
    for (const auto& [typed, next] : choices) {
        SCOPED_TRACE(typed);
        startRecording(std::string(typed) + "\n");
        EXPECT_EQ(gameMenu(), next);
    }
}

TEST_F(Navigation, LeavingTheGameKeepsTheHeroForTheTitle) {
    play("1\nKnight\n0\n3\n");
    EXPECT_EQ(hero.name, "Knight");
    EXPECT_EQ(recording.clears, 4);  // title, new hero, menu, title
    EXPECT_TRUE(recording.screen.starts_with("[clear]\n=====")) << recording.screen;
    EXPECT_NE(recording.screen.find("1. 开始新游戏"), std::string::npos);
}

TEST_F(Navigation, EndsWhenTheInputEndsInTheGame) {
    // With no line left, the last screen is the bare menu with no typed text after its prompt.
    play("1\nKnight\n1\n");  // the hero panel, then the input ends at the menu
    EXPECT_EQ(recording.keyWaits, 1);
    EXPECT_EQ(recording.screen, MENU);
}

// Screens hand over instead of calling each other, so a long game neither deepens the stack
// nor changes what the screens show.
TEST_F(Navigation, AMillionVisitsToTheHeroPanelLeaveTheGameAsItWas) {
    constexpr int VISITS = 1'000'000;
    std::string input = "1\nKnight\n";
    for (int i = 0; i < VISITS; ++i) input += "1\n";
    startRecording(std::move(input));
    recording.keepHistory = false;
    runGame();

    EXPECT_EQ(recording.keyWaits, VISITS);
    // Title and new hero make 2 clears, each visit adds the menu and the panel, and the menu where
    // input ends adds 1: 2,000,003 in all.
    EXPECT_EQ(recording.clears, 2 + 2 * VISITS + 1);
    EXPECT_EQ(recording.screen, MENU);
    // Even one byte of stack kept per visit would add up to a million, far over this bound.
    EXPECT_LT(recording.highestStack - recording.lowestStack, 4096u);
    EXPECT_EQ(hero.hp, 80);
}

}  // namespace
