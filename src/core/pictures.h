#pragma once

// Fixed pictures and banners. Each multi-line text ends with its own line feed.
extern const char* const SLIME_ART;
extern const char* const GOBLIN_ART;
extern const char* const DRAGON_ART;
extern const char* const FOREST_ART;
extern const char* const CAVE_ART;
extern const char* const CASTLE_ART;
extern const char* const HERO_ART;

// The rule, the TALVEN logo, the game's name and its tagline, and the rule again: the first ten
// lines shared by the title and the game menu.
extern const char* const GAME_BANNER;
