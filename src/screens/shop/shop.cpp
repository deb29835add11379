#include "console.h"
#include "game_data.h"
#include "screens.h"

#include <algorithm>

namespace {

// The shop's entry that leads out; each ware's is its place in the catalogue, from 1.
constexpr std::int32_t LEAVE = 0;

Menu listWares() {
    printHeader("冒险者商店");
    Menu wares;
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        const Item& item = shopItems[i];
        wares.entries.push_back({static_cast<std::int32_t>(i + 1),
                                 item.name + "  价格：" + std::to_string(item.price) + "金币"});
    }
    wares.entries.push_back({LEAVE, "离开商店"});
    printMenu(wares);
    printLine("你的金币：", hero.gold);
    return wares;
}

Item* firstFreeSlot() {
    auto free = std::find_if(hero.bag.begin(), hero.bag.end(),
                             [](const Item& slot) { return !slot.owned; });
    return free == hero.bag.end() ? nullptr : &*free;
}

Waiting buy(const Item& ware) {
    Item* slot = firstFreeSlot();
    if (hero.gold < ware.price) {
        printLine("金币不足！");
    } else if (slot == nullptr) {
        // Refused before paying, so a full bag never costs gold.
        printLine("背包已满！");
    } else {
        hero.gold -= ware.price;
        *slot = ware;
        slot->owned = true;
        printLine("购买成功！");
    }
    return pauseFor(600);
}

}  // namespace

Step<Screen> showShop() {
    clearScreen();  // only on entering: later passes print below the earlier ones
    for (;;) {
        const Menu wares = listWares();
        const std::optional<std::int32_t> choice = co_await askChoice("请选择购买：", wares);
        if (choice == LEAVE) co_return Screen::GameMenu;
        if (inputEnded()) co_return Screen::End;
        if (const std::optional<std::size_t> ware = chosenEntry(choice, shopItems.size())) {
            co_await buy(shopItems[*ware]);
        }
    }
}
