#include "game_data.h"

#include "monster_names.h"
#include "pictures.h"
#include "saturating.h"

Hero hero;

const std::array<Monster, 3> monsters = {{
    {.name = SLIME_NAME, .art = SLIME_PICTURE, .hp = 30, .attack = 5, .defense = 2, .exp = 15, .gold = 10},
    {.name = GOBLIN_NAME, .art = GOBLIN_PICTURE, .hp = 50, .attack = 10, .defense = 4, .exp = 25,
     .gold = 20},
    {.name = std::string(DRAGON_NAME) + "(BOSS)", .art = DRAGON_PICTURE, .hp = 200, .attack = 25,
     .defense = 10, .exp = 100, .gold = 150},
}};

// The castle is the hardest place, yet its tier is the lowest: the numbers are the game's own,
// and nothing reads them.
const std::array<Area, 3> areas = {{
    {.name = "迷雾森林", .art = FOREST_PICTURE, .tier = 2},
    {.name = "幽暗洞穴", .art = CAVE_PICTURE, .tier = 2},
    {.name = "魔王城堡", .art = CASTLE_PICTURE, .tier = 1},
}};

const std::array<Item, 3> shopItems = {{
    {.name = "生命药水", .type = HEAL_ITEM, .heal = 30, .price = 15},
    {.name = "铁剑", .type = ATTACK_ITEM, .attack = 12, .price = 40},
    {.name = "皮甲", .type = DEFENSE_ITEM, .defense = 8, .price = 35},
}};

const Hero STARTING_HERO = {
    .name = {},  // the one typed
    .hp = 80,
    .maxHp = 80,
    .attack = 12,
    .defense = 6,
    .exp = 0,
    .level = 1,
    // 0x5D8A0000, every digit as the game has always given it: a fortune that buys the bag full
    // many times over and still leaves room for millions of victories below the 32-bit limit.
    .gold = 1569325056,
    .areaIndex = 0,
};

const LevelGains LEVEL_GAINS = {.maxHp = 20, .attack = 8, .defense = 5};

std::int32_t experienceToLevelUp(std::int32_t level) {
    return saturatingMul(level, EXP_PER_LEVEL);
}
