#include "console.h"
#include "disk.h"
#include "save_file.h"
#include "screens.h"

#include <optional>
#include <string>

Step<Screen> saveGame() {
    // A save that cannot be written passes in silence: the menu comes back without the success
    // line, and the old save is still there.
    co_await codecTablesAtHand();
    std::string bytes = saveFileText(hero, disk::codecTables());
    // Awaited in a statement of its own: GCC 12 ends the temporaries of an await inside an `if`
    // condition too early, and the game crashed so.
    const bool saved = co_await keepSaveFile(std::move(bytes));
    if (!saved) co_return Screen::GameMenu;
    printLine("存档成功！");
    co_await pauseFor(800);
    co_return Screen::GameMenu;
}

Step<Screen> loadGame() {
    const std::optional<std::string> bytes = co_await readSaveFile();
    if (!bytes) {
        printLine("未找到存档文件！");
        co_await pauseFor(1000);
        co_return Screen::Title;
    }
    co_await codecTablesAtHand();
    readSaveFields(*bytes, hero, disk::codecTables());
    printLine("读取存档成功！");
    co_await pauseFor(1000);
    co_return Screen::GameMenu;
}
