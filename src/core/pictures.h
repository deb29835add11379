#pragma once

#include <string>
#include <string_view>

// Fixed pictures and banners. Each multi-line text ends with its own line feed.
extern const char* const SLIME_ART;
extern const char* const GOBLIN_ART;
extern const char* const DRAGON_ART;
extern const char* const FOREST_ART;
extern const char* const CAVE_ART;
extern const char* const CASTLE_ART;
extern const char* const HERO_ART;

// The banner that the title and the game menu open with: a rule, the TALVEN logo with the game's
// name under it, the tagline, and the rule again.
extern const char* const BANNER_RULE;
extern const char* const TALVEN_LOGO;
extern const char* const GAME_TAGLINE;

// What one of the pictures above shows, for those who hear the screen rather than see it; empty
// for any other text.
std::string_view pictureName(std::string_view art);

// A picture with its line and block characters, and the few others of ambiguous width that the
// pictures use, drawn in ASCII, each one column: for a terminal that draws those two columns
// wide, where the pictures would otherwise spread and lose their shape.
std::string plainLineDrawing(std::string_view art);
