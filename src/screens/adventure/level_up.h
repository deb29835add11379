#pragma once

#include "step.h"

// Turns the hero's experience into as many levels as it pays for, a screen for each. The battle
// calls it after every victory.
Step<> checkLevelUp();
