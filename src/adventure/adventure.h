#pragma once

#include "console/screen.h"
#include "core/game_data.h"

// The map: on a chosen area, fills `encounter` with a copy of a randomly drawn monster and
// returns Screen::Battle.
Screen exploreMap(Monster& encounter);

// Fights the hero against its own copy of a monster; the map follows a victory, the end a defeat.
Screen battle(Monster monster);

// Turns the hero's experience into as many levels as it pays for.
void checkLevelUp();
