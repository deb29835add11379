#pragma once

#include <string_view>

// One of the game's pictures, with all that is known of it in one record: what it shows for
// those who hear the screen rather than see it (the name it is known by), its drawing, and the same drawing with its line and block characters, and the few others of
// ambiguous width that it uses, in ASCII, each one column: for a console that draws those two
// columns wide, where the drawing would spread and lose its shape. Each drawing ends with its
// own line feed. A caption is a line of text that the drawing ends with: those who hear the screen
// hear it after the name, as the others read it under the picture.
struct Picture {
    std::string_view name;
    std::string_view art;
    std::string_view plain;
    std::string_view caption = {};
};

extern const Picture SLIME_PICTURE;
extern const Picture GOBLIN_PICTURE;
extern const Picture DRAGON_PICTURE;
extern const Picture FOREST_PICTURE;
extern const Picture CAVE_PICTURE;
extern const Picture CASTLE_PICTURE;
extern const Picture HERO_PICTURE;
// The TALVEN logo with the game's name under it.
extern const Picture LOGO_PICTURE;

// The banner that the title and the game menu open with is a rule of this many equals signs, the
// logo, the tagline, and the rule again; their menus end with the same rule.
inline constexpr int BANNER_RULE_LENGTH = 53;
extern const char* const GAME_TAGLINE;
