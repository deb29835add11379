#include "choices.h"
#include "console.h"
#include "game_data.h"
#include "pictures.h"
#include "screens.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Under the banner, above the rule and the prompt, on one row.
constexpr std::array<Choice, 3> TITLE_CHOICES = {{
    {1, "开始新游戏", Screen::NewHero},
    {2, "读取存档", Screen::Load},
    {3, "退出游戏", Screen::End},
}};
constexpr MenuLayout TITLE_LAYOUT = {.indent = 8, .perRow = 3, .gap = 4};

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

Step<Screen> titleScreen() {
    clearScreen();
    printBanner();
    const Menu menu = menuOf(TITLE_CHOICES, TITLE_LAYOUT);
    printMenu(menu);
    printRule(BANNER_RULE_LENGTH);
    co_return screenChosen(TITLE_CHOICES, co_await askChoice("请选择：", menu), Screen::Title);
}

Step<Screen> createHero() {
    clearScreen();
    printHeader("新建角色", 16);
    const std::optional<std::string> name = co_await askName("请输入你的角色名：");
    if (!name) co_return Screen::End;
    giveStartingValues(*name);
    printLine("\n角色创建成功！欢迎来到青岚纪行！");
    co_await pauseFor(1200);
    co_return Screen::GameMenu;
}
