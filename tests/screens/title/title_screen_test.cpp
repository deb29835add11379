#include "console.h"
#include "navigation.h"
#include "screens.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

#include <filesystem>

namespace {

using TitleScreen = GameTest;

TEST_F(TitleScreen, QuitsAtOnceOnThree) {
    play("3\n");
    EXPECT_TRUE(sameText(recording.transcript, TITLE_SCREEN + "3\n"));
    EXPECT_TRUE(recording.pauses.empty());
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

TEST_F(TitleScreen, HandsOverItsPiecesEachByItsKind) {
    play("3\n");
    EXPECT_TRUE(sameText(recording.pieces, TITLE_PIECES + "typed 3\\n\n"));
}

// The name prompt says what it waits for: a name, each word kept to what the save holds, the
// bound the terminal's line editor stops the echo at.
TEST_F(TitleScreen, TheNamePromptAwaitsANameOfTheSavesBound) {
    play("1\nKnight\n");
    EXPECT_TRUE(containsText(recording.pieces, "prompt " + NAME_PROMPT + " (a name, 65536 bytes a word)\n"));
}

// Text that is no number is treated like a number outside the choices: the title is drawn again,
// with no message between.
TEST_F(TitleScreen, RedrawsForNumbersThatAreNoChoice) {
    for (const char* choice : {"0", "4", "-1", "99", "abc"}) {
        SCOPED_TRACE(choice);
        play(std::string(choice) + "\n3\n");
        EXPECT_TRUE(sameText(recording.transcript, TITLE_SCREEN + choice + "\n" + TITLE_SCREEN + "3\n"));
    }
}

// --screen-reader: the same screens and keys, each picture its name (the logo's caption after
// it), no rules, each header its title alone, and an empty line where the screen would clear, so
// that a screen reader's review keeps the whole game and reads out no decoration.
TEST_F(TitleScreen, ForAScreenReaderShowsPicturesByNameAndNoDecoration) {
    startRecording("1\nKnight\n1\n");
    setPresentation(Presentation::ForScreenReaders);
    played(playGame());
    EXPECT_TRUE(recording.plainTextOnly);
    EXPECT_EQ(recording.clears, 0);
    EXPECT_TRUE(recording.transcript.starts_with("\n"
                                                 "〔图：青岚纪行〕\n"
                                                 "【 青 岚 纪 行 】\n"
                                                 "          大型奇幻冒险RPG · 经典回合制游戏\n"
                                                 "        " + TITLE_MENU_ENTRIES + "\n" + TITLE_PROMPT + "1\n"
                                                 "\n"
                                                 "新建角色\n" + NAME_PROMPT + "Knight\n"))
        << readableText(recording.transcript);
    EXPECT_TRUE(containsText(recording.transcript, "\n〔图：勇者〕\n角色信息\n" + HERO_NAME + "Knight\n"));
    EXPECT_TRUE(lacksText(recording.transcript, "█"));
    EXPECT_TRUE(lacksText(recording.transcript, "==")) << readableText(recording.transcript);
    EXPECT_EQ(hero.name, "Knight") << "the same keys play the same game";
}

TEST_F(TitleScreen, EndsWhenTheInputEnds) {
    // With no input at all the title is drawn once and its prompt meets the end.
    play("");
    EXPECT_TRUE(sameText(recording.transcript, TITLE_SCREEN));
    play("7\n");
    EXPECT_EQ(recording.clears, 2) << "one redraw, then the end: no endless redrawing";
}

TEST_F(TitleScreen, NewHeroGetsTheStartingValues) {
    play("1\nKnight\n");
    EXPECT_EQ(hero.name, "Knight");
    // In the order of the save file: hit points, their maximum, attack, defense, experience,
    // level, gold and one more number.
    EXPECT_EQ(heroNumbers(), (std::vector<std::int32_t>{80, 80, 12, 6, 0, 1, 1569325056, 0}));
}

TEST_F(TitleScreen, NewHeroScreenWelcomesAndOpensTheGameMenu) {
    play("1\nKnight\n");
    const std::string newHero =
        "[clear]\n"
        "================ 新建角色 ================\n" + NAME_PROMPT + "Knight\n"
        "\n"
        "角色创建成功！欢迎来到青岚纪行！\n"
        "[pause 1200]\n"
        "[clear]\n";
    const std::string afterTitle = recording.transcript.substr(TITLE_SCREEN.size() + 2);
    EXPECT_EQ(afterTitle.substr(0, newHero.size()), newHero);
    EXPECT_TRUE(containsText(recording.screen, MENU_PROMPT));
}

TEST_F(TitleScreen, OneLineCanAnswerSeveralPrompts) {
    play("1 Iron Knight\n");
    EXPECT_EQ(hero.name, "Iron");
    // "Knight" answered the game menu's prompt: no number, so the menu was drawn again.
    EXPECT_TRUE(containsText(recording.transcript, NAME_PROMPT + "\n角色创建成功！"));
    EXPECT_EQ(recording.clears, 4);  // title, new hero, menu, menu again
}

TEST_F(TitleScreen, NoHeroIsMadeWhenTheInputEndsAtTheNamePrompt) {
    play("1\n");
    EXPECT_EQ(hero.name, "");
    EXPECT_EQ(hero.level, 0);
    EXPECT_TRUE(recording.screen.ends_with(NAME_PROMPT)) << "nothing printed after it";
}

TEST_F(TitleScreen, SecondHeroStartsAfreshWithAnEmptyBag) {
    // The bag and gold are filled before the game starts, so the first new hero already has
    // something to clear.
    hero.bag[0] = shopItems[1];
    hero.bag[0].owned = true;
    hero.bag[1] = shopItems[0];
    hero.bag[1].owned = true;
    hero.gold = 3;
    // Each 0 leaves the game menu for the title, where 1 makes another hero and 3 quits.
    play("1\nFirst\n0\n1\nSecond\n0\n3\n");
    EXPECT_EQ(hero.name, "Second");
    EXPECT_EQ(hero.gold, 1569325056);
    for (const Item& slot : hero.bag) EXPECT_FALSE(slot.owned);
}

}  // namespace
