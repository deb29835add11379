/*
 * Draws the game menu once and turns the number typed into the screen that follows, which the
 * caller then runs.
 */
#include "console.h"
#include "pictures.h"
#include "screens.h"

#include <string>

namespace {

// Under the banner, above its rule.
const std::string MENU_TEXT = "    1. 角色面板     2. 背包物品\n"
                              "    3. 冒险探索     4. 商店购物\n"
                              "    5. 保存游戏     0. 返回标题";

}  // namespace

Screen gameMenu() {
    clearScreen();
    printBanner();
    printLine(MENU_TEXT);
    printRule(BANNER_RULE_LENGTH);
    printLine();
    printPrompt("请输入功能编号：");
    // A read that gives no number becomes -1, which no case uses, so it takes the default path
    // just as 9 would.
    switch (readNumber().value_or(-1)) {
        case 0: return Screen::Title;
        case 1: return Screen::HeroPanel;
        case 2: return Screen::Bag;
        case 3: return Screen::ExplorationMap;
        case 4: return Screen::Shop;
        case 5: return Screen::Save;
        default: return Screen::GameMenu;  // no such choice, or no number at all
    }
}
