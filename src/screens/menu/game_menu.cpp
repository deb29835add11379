/*
 * Draws the game menu and returns the screen for the number typed, reading both from MENU_CHOICES
 * so words and destinations stay together.
 */
#include "choices.h"
#include "console.h"
#include "pictures.h"
#include "screens.h"

#include <array>

namespace {

// Under the banner, above its rule, two a row.
constexpr std::array<Choice, 6> MENU_CHOICES = {{
    {1, "角色面板", Screen::HeroPanel},
    {2, "背包物品", Screen::Bag},
    {3, "冒险探索", Screen::ExplorationMap},
    {4, "商店购物", Screen::Shop},
    {5, "保存游戏", Screen::Save},
    {0, "返回标题", Screen::Title},
}};
constexpr MenuLayout MENU_LAYOUT = {.indent = 4, .perRow = 2, .gap = 5};

}  // namespace

Step<Screen> gameMenu() {
    clearScreen();
    printBanner();
    const Menu menu = menuOf(MENU_CHOICES, MENU_LAYOUT);
    printMenu(menu);
    printRule(BANNER_RULE_LENGTH);
    printLine();
    // An unlisted number, such as 9, gives GameMenu again, so the menu is redrawn.
    co_return screenChosen(MENU_CHOICES, co_await askChoice("请输入功能编号：", menu), Screen::GameMenu);
}
