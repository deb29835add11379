/*
 * Runs saveGame and loadGame on a real file in the temporary working directory the fixture makes
 * for each test, then checks the next screen, the recorded text and the global hero. The fixture
 * has already created Knight, so a test starts from known values. Where the transcript is
 * compared, startRecording comes just before the call under test, so that nothing earlier is in
 * it.
 */
#include "console.h"
#include "save_file.h"
#include "screens.h"
#include "support/expected_screens.h"
#include "support/files.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

void writeSaveFile(const std::string& bytes) { std::ofstream(SAVE_FILE, std::ios::binary) << bytes; }

using SaveScreens = NewHeroTest;

TEST_F(SaveScreens, SavingANewKnightWritesItsFileAndSaysSo) {
    startRecording();
    EXPECT_EQ(played(saveGame()), Screen::GameMenu);
    EXPECT_EQ(readWholeFile(SAVE_FILE), "Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n");
    EXPECT_TRUE(sameText(recording.transcript, SAVED + "\n[pause 800]\n"));
}

TEST_F(SaveScreens, ASaveThatCannotBeWrittenSaysNothing) {
    // A directory of that name keeps the save from being opened as a file.
    std::filesystem::create_directory(SAVE_FILE);
    startRecording();
    EXPECT_EQ(played(saveGame()), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript, ""));
}

TEST_F(SaveScreens, LoadingRestoresAllNineFieldsAndLeavesTheBag) {
    hero.name = "勇者😀";
    std::int32_t value = -3;
    // The numbers run -3, 22, -153, 1072 and so on, all different, so that a field left out or
    // swapped with another shows.
    for (std::int32_t Hero::*field : SAVED_NUMBERS) {
        hero.*field = value;
        value = value * -7 + 1;
    }
    const Hero saved = hero;
    played(saveGame());

    // Overwrites the hero, so the saved values can only come back from the file. Creation also
    // empties the bag, so the armour has to go in after it.
    giveHeroStartingValues("Other");
    hero.bag[0] = shopItems[2];
    hero.bag[0].owned = true;
    startRecording();
    EXPECT_EQ(played(loadGame()), Screen::GameMenu);
    EXPECT_TRUE(sameText(recording.transcript, LOADED + "\n[pause 1000]\n"));
    EXPECT_EQ(hero.name, saved.name);
    EXPECT_EQ(heroNumbers(), savedNumbersOf(saved));
    EXPECT_TRUE(hero.bag[0].owned);
    EXPECT_EQ(hero.bag[0].name, "皮甲");
}

TEST_F(SaveScreens, LoadingWithoutAFileGoesBackToTheTitle) {
    const std::vector<std::int32_t> before = heroNumbers();
    startRecording();
    EXPECT_EQ(played(loadGame()), Screen::Title);
    EXPECT_TRUE(sameText(recording.transcript, "未找到存档文件！\n[pause 1000]\n"));
    EXPECT_EQ(hero.name, "Knight");
    EXPECT_EQ(heroNumbers(), before);
}

TEST_F(SaveScreens, AnOversizeSaveIsReadOnlyToItsBounds) {
    writeSaveFile(std::string(std::size_t{100} * 1024, 'A') + "\r\n1 2 3 4\r\n5 6 7 8\r\n");
    EXPECT_EQ(played(loadGame()), Screen::GameMenu);
    EXPECT_EQ(hero.name, std::string(NAME_BYTES_SAVED, 'A')) << "a name keeps its first 65,536 bytes";
    EXPECT_EQ(hero.hp, 80) << "the numbers lie past the limit";
}

}  // namespace
