#include "console.h"
#include "level_up.h"
#include "saturating.h"
#include "screens.h"

#include <algorithm>

namespace {

// A blow always hurts: an attack at or below the defense still deals 1.
std::int32_t damageOf(std::int32_t attack, std::int32_t defense) {
    return std::max(saturatingSub(attack, defense), std::int32_t{1});
}

Step<> winAgainst(const Monster& monster, std::int32_t heroHpLeft) {
    printLine("战斗胜利！");
    printLine("获得经验：", monster.exp, "  金币：", monster.gold);
    hero.exp = saturatingAdd(hero.exp, monster.exp);
    hero.gold = saturatingAdd(hero.gold, monster.gold);
    hero.hp = heroHpLeft;
    co_await checkLevelUp();
    co_await waitForKey();
}

}  // namespace

// By value: the fight is against its own copy of the monster, never the catalogue's record.
Step<Screen> battle(Monster monster) {  // NOLINT(performance-unnecessary-value-param)
    clearScreen();
    co_await showArt(monster.art);
    printLine("遭遇了【", monster.name, "】！");

    std::int32_t monsterHp = monster.hp;
    std::int32_t heroHp = hero.hp;
    while (monsterHp > 0 && heroHp > 0) {
        const std::int32_t heroDamage = damageOf(hero.attack, monster.defense);
        monsterHp -= heroDamage;  // from above 0, less at most INT32_MAX: no overflow
        printLine("你对 ", monster.name, " 造成 ", heroDamage, " 点伤害！");
        co_await pauseFor(600);
        if (monsterHp <= 0) break;

        const std::int32_t monsterDamage = damageOf(monster.attack, hero.defense);
        heroHp -= monsterDamage;
        printLine(monster.name, " 对你造成 ", monsterDamage, " 点伤害！");
        co_await pauseFor(600);
    }

    if (monsterHp > 0) {
        printLine("你被击败了...游戏结束");
        co_await pauseFor(2000);
        co_return Screen::End;
    }
    co_await winAgainst(monster, heroHp);
    co_return Screen::ExplorationMap;
}
