#pragma once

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
