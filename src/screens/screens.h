#pragma once

#include "game_data.h"

// Every screen of the game. A screen function runs its screen once and returns the one that
// follows; the navigation loop runs that next, so no screen ever calls another.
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
Screen titleScreen();
Screen createHero();

// The game menu, the hero panel and the bag.
Screen gameMenu();
Screen showHeroPanel();
Screen showBag();

Screen showShop();

// The map fills `encounter` with a copy of a randomly drawn monster for the battle that follows.
Screen exploreMap(Monster& encounter);
// The battle fights its own copy of the monster: the map follows a victory, the end a defeat.
Screen battle(Monster monster);

// Save and load. The game menu follows a save, whatever happened; a load leads to the game menu
// when the file could be opened and back to the title otherwise.
Screen saveGame();
Screen loadGame();
