#include "navigation.h"

#include "console.h"
#include "game_data.h"
#include "screens.h"

namespace {

// No screen follows the end; the loop stops before it would run.
Step<Screen> endOfTheGame() { co_return Screen::End; }

// `encounter` carries the monster the map drew into the fight that follows it.
Step<Screen> runScreen(Screen screen, Monster& encounter) {
    switch (screen) {
        case Screen::Title: return titleScreen();
        case Screen::NewHero: return createHero();
        case Screen::Load: return loadGame();
        case Screen::GameMenu: return gameMenu();
        case Screen::HeroPanel: return showHeroPanel();
        case Screen::Bag: return showBag();
        case Screen::ExplorationMap: return exploreMap(encounter);
        case Screen::Battle: return battle(encounter);
        case Screen::Shop: return showShop();
        case Screen::Save: return saveGame();
        case Screen::End: break;
    }
    return endOfTheGame();
}

}  // namespace

Step<Ending> playGame() {
    Screen screen = Screen::Title;
    Monster encounter;
    for (;;) {
        const Screen ran = screen;
        screen = co_await runScreen(screen, encounter);
        // Once the input has ended no answer can come: stop rather than redraw forever.
        if (inputEnded()) co_return Ending::InputEnded;
        // Only a lost fight leads from the battle to the end; the title's 3 leads there otherwise.
        if (screen == Screen::End) co_return ran == Screen::Battle ? Ending::Defeated : Ending::Quit;
    }
}
