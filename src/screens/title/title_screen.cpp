#include "console.h"
#include "game_data.h"
#include "pictures.h"
#include "screens.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Under the banner, above the rule and the prompt.
const std::string TITLE_CHOICES = "        1. 开始新游戏    2. 读取存档    3. 退出游戏";

void giveStartingValues(const std::string& name) {
    // A new hero frees every slot of the bag by its flag alone: a free slot keeps its old record,
    // which nothing reads.
    std::array<Item, BAG_SLOTS> bag = std::move(hero.bag);
    hero = STARTING_HERO;
    hero.name = name;
    hero.bag = std::move(bag);
    for (Item& slot : hero.bag) slot.owned = false;
}

}  // namespace

Screen titleScreen() {
    clearScreen();
    printBanner();
    printLine(TITLE_CHOICES);
    printRule(BANNER_RULE_LENGTH);
    printPrompt("请选择：");
    switch (readNumber().value_or(-1)) {
        case 1: return Screen::NewHero;
        case 2: return Screen::Load;
        case 3: return Screen::End;
        default: return Screen::Title;  // no such choice, or no number at all
    }
}

Screen createHero() {
    clearScreen();
    printHeader("新建角色", 16);
    printPrompt("请输入你的角色名：");
    const std::optional<std::string> name = readName();
    if (!name) return Screen::End;
    giveStartingValues(*name);
    printLine("\n角色创建成功！欢迎来到青岚纪行！");
    pauseFor(1200);
    return Screen::GameMenu;
}
