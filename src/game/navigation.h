#pragma once

// Runs the game from the title screen until the player quits, the hero falls or the input ends.
void runGame();
