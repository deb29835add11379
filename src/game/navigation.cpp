#include "navigation.h"

#include "console.h"
#include "game_data.h"
#include "screens.h"

namespace {

// `encounter` carries the monster the map drew into the fight that follows it.
Screen runScreen(Screen screen, Monster& encounter) {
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
    return Screen::End;
}

}  // namespace

Ending runGame() {
    Screen screen = Screen::Title;
    Monster encounter;
    for (;;) {
        const Screen ran = screen;
        screen = runScreen(screen, encounter);
        // Once the input has ended no answer can come: stop rather than redraw forever.
        if (inputEnded()) return Ending::InputEnded;
        // Only a lost fight leads from the battle to the end; the title's 3 leads there otherwise.
        if (screen == Screen::End) return ran == Screen::Battle ? Ending::Defeated : Ending::Quit;
    }
}
