/*
 * Shows the hero panel and the bag, reading the shared hero without changing it; each waits for a
 * key, then leads to the game menu.
 */
#include "console.h"
#include "game_data.h"
#include "pictures.h"
#include "screens.h"

namespace {

void printBagLine(int slotNumber, const Item& item) {
    switch (item.type) {
        case HEAL_ITEM: printLine(slotNumber, ". ", item.name, "  回血+", item.heal); break;
        case ATTACK_ITEM: printLine(slotNumber, ". ", item.name, "  攻击+", item.attack); break;
        case DEFENSE_ITEM: printLine(slotNumber, ". ", item.name, "  防御+", item.defense); break;
        default: printLine(slotNumber, ". ", item.name); break;
    }
}

}  // namespace

Step<Screen> showHeroPanel() {
    clearScreen();
    printPicture(HERO_PICTURE);
    printHeader("角色信息");
    printLine("角色名：", hero.name);
    printLine("等级：Lv.", hero.level);
    printLine("生命：", hero.hp, "/", hero.maxHp);
    printLine("攻击：", hero.attack);
    printLine("防御：", hero.defense);
    // A level-up subtracts its cost from exp, so this shows progress within the current level, not
    // a lifetime total.
    printLine("经验：", hero.exp, "/", experienceToLevelUp(hero.level));
    printLine("金币：", hero.gold);
    printRule(30);
    co_await waitForKey();
    co_return Screen::GameMenu;
}

Step<Screen> showBag() {
    clearScreen();
    printHeader("背包");
    bool anyItem = false;
    for (int slot = 0; slot < BAG_SLOTS; ++slot) {
        const Item& item = hero.bag[static_cast<std::size_t>(slot)];
        // A new hero's free slots may keep old records, so the flag alone decides.
        if (!item.owned) continue;
        // Numbered by slot: with only slots 0 and 2 owned, the lines read 1 and 3.
        printBagLine(slot + 1, item);
        anyItem = true;
    }
    if (!anyItem) printLine("背包空空如也...");
    printRule(26);
    co_await waitForKey();
    co_return Screen::GameMenu;
}
