#pragma once

#include "console/screen.h"

// The console front end's own screens.
Screen titleScreen();
Screen createHero();
Screen gameMenu();
Screen showHeroPanel();
Screen showBag();
Screen showShop();
