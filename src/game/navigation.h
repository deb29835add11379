#pragma once

#include "screens.h"

// How a game ended.
enum class Ending { Quit, Defeated, InputEnded };

// Runs the game from the title screen until the player quits, the hero falls or the input ends.
Ending runGame();
