#include "level_up.h"

#include "console.h"
#include "game_data.h"
#include "saturating.h"

namespace {

Waiting showLevelUpScreen() {
    clearScreen();
    printHeader("升级成功", 20);
    printLine("          恭喜你升级到 Lv.", hero.level, " !");
    printLine("  生命上限+", LEVEL_GAINS.maxHp, "  攻击力+", LEVEL_GAINS.attack, "  防御力+",
              LEVEL_GAINS.defense);
    printRule(50);
    return pauseFor(1500);
}

}  // namespace

Step<> checkLevelUp() {
    // Below level 1 the cost of a level is nothing or less; only a save can hold such a level,
    // and it must not pay for levels without end.
    if (hero.level < 1) co_return;
    std::int32_t threshold = experienceToLevelUp(hero.level);
    while (hero.exp >= threshold) {
        hero.exp -= threshold;
        hero.level = saturatingAdd(hero.level, 1);
        hero.maxHp = saturatingAdd(hero.maxHp, LEVEL_GAINS.maxHp);
        hero.hp = hero.maxHp;
        hero.attack = saturatingAdd(hero.attack, LEVEL_GAINS.attack);
        hero.defense = saturatingAdd(hero.defense, LEVEL_GAINS.defense);
        threshold = experienceToLevelUp(hero.level);
        co_await showLevelUpScreen();
    }
}
