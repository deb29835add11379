#include "console.h"
#include "screens.h"

namespace {

// Every area draws from the first three monsters alike, as the game's rules fix it; the area only
// sets the scene. A monster added to the catalogue is met only once this says so.
constexpr std::uint32_t MONSTER_KINDS = 3;

// The map's entry that leads back; each area's is its place in the catalogue, from 1.
constexpr std::int32_t BACK = 0;

Menu listAreas() {
    printHeader("探索地图");
    Menu map;
    for (std::size_t i = 0; i < areas.size(); ++i) map.entries.push_back({static_cast<std::int32_t>(i + 1), areas[i].name});
    map.entries.push_back({BACK, "返回主界面"});
    printMenu(map);
    return map;
}

Step<> arriveIn(std::size_t index) {
    const Area& area = areas[index];
    hero.areaIndex = static_cast<std::int32_t>(index);
    clearScreen();
    co_await showArt(area.art);
    printLine("进入【", area.name, "】，开始探索...");
    co_await pauseFor(1000);
}

}  // namespace

Step<Screen> exploreMap(Monster& encounter) {
    clearScreen();
    const Menu map = listAreas();
    const std::optional<std::int32_t> choice = co_await askChoice("请选择前往的区域：", map);
    if (choice == BACK) co_return Screen::GameMenu;
    const std::optional<std::size_t> area = chosenEntry(choice, areas.size());
    if (!area) co_return Screen::ExplorationMap;
    co_await arriveIn(*area);
    encounter = monsters[drawRandom() % MONSTER_KINDS];
    co_return Screen::Battle;
}
