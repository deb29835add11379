#pragma once

#include "screens.h"

// Runs the game from the title screen until the player quits, the hero falls or the input ends,
// and gives the last screen that ran: the title, the battle that was lost, or the one at which
// the input ended.
Screen runGame();
