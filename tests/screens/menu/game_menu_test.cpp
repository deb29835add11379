/*
 * Feeds typed lines to the game menu and checks the text it shows and the screen it leads to;
 * input that is no choice leads back to the menu itself.
 */
#include "screens.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"

namespace {

using GameMenu = NewHeroTest;

TEST_F(GameMenu, ShowsItsTextAnEmptyLineAndThePrompt) {
    startRecording("6\n-1\n100\nx\n");
    for (const char* typed : {"6", "-1", "100", "x"}) {
        SCOPED_TRACE(typed);
        // Clears the transcript alone: restarting the recording here would disturb the typed lines
        // queued above, of which a menu call takes one.
        recording.transcript.clear();
        EXPECT_EQ(played(gameMenu()), Screen::GameMenu);
        EXPECT_TRUE(sameText(recording.transcript, GAME_MENU_SCREEN + typed + "\n"));
    }
}

TEST_F(GameMenu, HandsOverItsPiecesEachByItsKind) {
    startRecording("x\n");
    played(gameMenu());
    EXPECT_TRUE(sameText(recording.pieces, GAME_MENU_PIECES + "typed x\\n\n"));
}

TEST_F(GameMenu, ChoicesLeadToTheirScreens) {
    const std::pair<const char*, Screen> choices[] = {
        {"0", Screen::Title},          {"1", Screen::HeroPanel}, {"2", Screen::Bag},
        {"3", Screen::ExplorationMap}, {"4", Screen::Shop},      {"5", Screen::Save},
    };
    for (const auto& [typed, next] : choices) {
        SCOPED_TRACE(typed);
        startRecording(std::string(typed) + "\n");
        EXPECT_EQ(played(gameMenu()), next);
    }
}

}  // namespace
