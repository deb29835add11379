#include "navigation.h"
#include "save_file.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using Navigation = GameTest;

TEST_F(Navigation, LeavingTheGameKeepsTheHeroForTheTitle) {
    play("1\nKnight\n0\n3\n");
    EXPECT_EQ(hero.name, "Knight");
    EXPECT_EQ(recording.clears, 4);  // title, new hero, menu, title
    EXPECT_TRUE(recording.screen.starts_with("[clear]\n=====")) << recording.screen;
    EXPECT_TRUE(containsText(recording.screen, "1. 开始新游戏"));
}

TEST_F(Navigation, EndsWhenTheInputEndsInTheGame) {
    play("1\nKnight\n1\n");  // the hero panel, then the input ends at the menu
    EXPECT_EQ(recording.keyWaits, 1);
    EXPECT_TRUE(sameText(recording.screen, GAME_MENU_SCREEN));
}

// The program leaves a lost fight on the terminal, and nothing else: it learns which from this.
TEST_F(Navigation, SaysHowTheGameEnded) {
    startRecording("3\n");
    EXPECT_EQ(played(playGame()), Ending::Quit);

    std::ofstream(SAVE_FILE, std::ios::binary) << "Weak\r\n1 1 1 0\r\n0 1 0 0\r\n";
    startRecording("2\n3\n1\n", {2});  // load, the map, the forest: the dragon
    EXPECT_EQ(played(playGame()), Ending::Defeated);
    EXPECT_TRUE(containsText(recording.screen, "你被击败了...游戏结束"));

    startRecording("1\nKnight\n");
    EXPECT_EQ(played(playGame()), Ending::InputEnded) << "the input ended at the menu";
}

// The page draws what the game names as pictures and offers the keys for what each read awaits.
TEST_F(Navigation, NamesItsPicturesAndWhatEachReadAwaits) {
    using Names = std::vector<std::string>;
    // The title, a new hero, the menu, the hero panel, the map, the cave, a goblin won, the map.
    play("1\nKnight\n1\n3\n2\n0\n0\n3\n", {1});
    EXPECT_EQ(recording.pictures, (Names{"青岚纪行", "青岚纪行", "勇者", "青岚纪行", "幽暗洞穴 · 中级冒险区域",
                                         "贪婪哥布林", "青岚纪行", "青岚纪行"}));
    EXPECT_EQ(recording.awaited,
              (Names{"number", "name", "number", "number", "number", "number", "number", "number"}));
}

}  // namespace
