#pragma once

#include "screens.h"

// How a game ended.
enum class Ending { Quit, Defeated, InputEnded };

// The game from the title screen until the player quits, the hero falls or the input ends, as
// a step its host drives (step.h's playThrough).
Step<Ending> playGame();
