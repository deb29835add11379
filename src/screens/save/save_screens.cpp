#include "console.h"
#include "disk.h"
#include "save_file.h"
#include "screens.h"

#include <optional>
#include <string>

Screen saveGame() {
    // A save that cannot be written passes in silence: the menu comes back without the success
    // line, and the old save is still there.
    if (!disk::replaceFile(SAVE_FILE, saveFileText(hero, disk::codecTables()))) return Screen::GameMenu;
    printLine("存档成功！");
    pauseFor(800);
    return Screen::GameMenu;
}

Screen loadGame() {
    const std::optional<std::string> bytes = disk::readRegularFile(SAVE_FILE, SAVE_READ_LIMIT);
    if (!bytes) {
        printLine("未找到存档文件！");
        pauseFor(1000);
        return Screen::Title;
    }
    readSaveFields(*bytes, hero, disk::codecTables());
    printLine("读取存档成功！");
    pauseFor(1000);
    return Screen::GameMenu;
}
