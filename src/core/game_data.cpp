#include "core/game_data.h"

#include "core/pictures.h"
#include "core/saturating.h"

Hero hero;
std::vector<Monster> monsters;
std::vector<Area> areas;
std::vector<Item> shopItems;

void initGameData() {
    monsters.push_back({"软泥史莱姆", SLIME_ART, 30, 5, 2, 15, 10});
    monsters.push_back({"贪婪哥布林", GOBLIN_ART, 50, 10, 4, 25, 20});
    monsters.push_back({"暗影恶龙(BOSS)", DRAGON_ART, 200, 25, 10, 100, 150});

    areas.push_back({"迷雾森林", FOREST_ART, 2});
    areas.push_back({"幽暗洞穴", CAVE_ART, 2});
    areas.push_back({"魔王城堡", CASTLE_ART, 1});

    //                 name        type          atk def heal price
    shopItems.push_back({"生命药水", HEAL_ITEM,    0,  0, 30, 15});
    shopItems.push_back({"铁剑",     ATTACK_ITEM, 12,  0,  0, 40});
    shopItems.push_back({"皮甲",     DEFENSE_ITEM, 0,  8,  0, 35});
}

std::int32_t experienceToLevelUp(std::int32_t level) {
    return saturatingMul(level, EXP_PER_LEVEL);
}
