#include "navigation.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

namespace {

using Navigation = GameTest;

TEST_F(Navigation, LeavingTheGameKeepsTheHeroForTheTitle) {
    play("1\nKnight\n0\n3\n");
    EXPECT_EQ(hero.name, "Knight");
    EXPECT_EQ(recording.clears, 4);  // title, new hero, menu, title
    EXPECT_TRUE(recording.screen.starts_with("[clear]\n=====")) << recording.screen;
    EXPECT_THAT(recording.screen, HasSubstr("1. 开始新游戏"));
}

TEST_F(Navigation, EndsWhenTheInputEndsInTheGame) {
    play("1\nKnight\n1\n");  // the hero panel, then the input ends at the menu
    EXPECT_EQ(recording.keyWaits, 1);
    EXPECT_EQ(recording.screen, GAME_MENU_SCREEN);
}

}  // namespace
