#pragma once

#include "game_data.h"
#include "step.h"

// Every screen of the game. A screen function runs its screen once and returns the one that
// follows; the navigation loop runs that next, so no screen ever calls another. Each is a step
// (step.h): what it asks the player it awaits, in the order the screen asks it.
enum class Screen {
    Title,
    NewHero,
    Load,
    GameMenu,
    HeroPanel,
    Bag,
    ExplorationMap,
    Battle,
    Shop,
    Save,
    End,
};

// Title and new hero.
Step<Screen> titleScreen();
Step<Screen> createHero();

// The game menu, the hero panel and the bag.
Step<Screen> gameMenu();
Step<Screen> showHeroPanel();
Step<Screen> showBag();

Step<Screen> showShop();

// The map fills `encounter` with a copy of a randomly drawn monster for the battle that follows.
Step<Screen> exploreMap(Monster& encounter);
// The battle fights its own copy of the monster: the map follows a victory, the end a defeat.
Step<Screen> battle(Monster monster);

// Save and load. The game menu follows a save, whatever happened; a load leads to the game menu
// when the file could be opened and back to the title otherwise.
Step<Screen> saveGame();
Step<Screen> loadGame();
