#include "adventure/adventure.h"
#include "console/console.h"
#include "core/saturating.h"

namespace {

void showLevelUpScreen() {
    clearScreen();
    printHeader("升级成功", 20);
    printLine("          恭喜你升级到 Lv.", hero.level, " !");
    printLine("  生命上限+20  攻击力+8  防御力+5");
    printLine("==================================================");
    pauseFor(1500);
}

}  // namespace

void checkLevelUp() {
    // Below level 1 the cost of a level is nothing or less; only a save can hold such a level,
    // and it must not pay for levels without end.
    if (hero.level < 1) return;
    std::int32_t threshold = experienceToLevelUp(hero.level);
    while (hero.exp >= threshold) {
        hero.exp -= threshold;
        hero.level = saturatingAdd(hero.level, 1);
        hero.maxHp = saturatingAdd(hero.maxHp, 20);
        hero.hp = hero.maxHp;
        hero.attack = saturatingAdd(hero.attack, 8);
        hero.defense = saturatingAdd(hero.defense, 5);
        threshold = experienceToLevelUp(hero.level);
        showLevelUpScreen();
    }
}
