#pragma once

#include "support/files.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

// Screens as the player sees them, written out in full here and nowhere else in the tests, so
// that a slip in the game's texts or in these shows. The short texts that every kind of test
// waits for are in screen_texts.tsv, read here as the scripts and the browser tests read it.

inline std::string screenText(const std::string& name) {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> read;
        std::istringstream table(readWholeFile(TALVEN_TESTS_DIR "/support/screen_texts.tsv"));
        for (std::string line; std::getline(table, line);) {
            const std::size_t tab = line.find('\t');
            if (line.starts_with('#') || tab == std::string::npos) continue;
            read[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return read;
    }();
    const auto found = texts.find(name);
    if (found == texts.end()) throw std::runtime_error("no " + name + " in tests/support/screen_texts.tsv");
    return found->second;
}

inline const std::string TITLE_PROMPT = screenText("TITLE_PROMPT");
inline const std::string TITLE_MENU_ENTRIES = screenText("TITLE_MENU_ENTRIES");
inline const std::string NAME_PROMPT = screenText("NAME_PROMPT");
inline const std::string MENU_PROMPT = screenText("MENU_PROMPT");
inline const std::string HERO_NAME = screenText("HERO_NAME");
inline const std::string EMPTY_BAG = screenText("EMPTY_BAG");
inline const std::string KEY_REQUEST = screenText("KEY_REQUEST");
inline const std::string AREA_PROMPT = screenText("AREA_PROMPT");
inline const std::string EXPLORING = screenText("EXPLORING");
inline const std::string SHOP_PROMPT = screenText("SHOP_PROMPT");
inline const std::string SAVED = screenText("SAVED");
inline const std::string LOADED = screenText("LOADED");

// The first ten lines of the title and the game menu.
inline const std::string BANNER =
    "=====================================================\n"
    "   ████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗ \n"
    "   ╚══██╔══╝██╔══██╗██║     ██║   ██║██╔════╝████╗  ██║\n"
    "      ██║   ███████║██║     ██║   ██║█████╗  ██╔██╗ ██║\n"
    "      ██║   ██╔══██║██║     ╚██╗ ██╔╝██╔══╝  ██║╚██╗██║\n"
    "      ██║   ██║  ██║███████╗ ╚████╔╝ ███████╗██║ ╚████║\n"
    "      ╚═╝   ╚═╝  ╚═╝╚══════╝  ╚═══╝  ╚══════╝╚═╝  ╚═══╝\n"
    "                【 青 岚 纪 行 】\n"
    "          大型奇幻冒险RPG · 经典回合制游戏\n"
    "=====================================================\n";

// The title screen after its clear, up to its prompt.
inline const std::string TITLE = BANNER + "        " + TITLE_MENU_ENTRIES + "\n" +
                                 "=====================================================\n" + TITLE_PROMPT;

// The game menu after its clear: the menu, the empty line printLine adds after it, the prompt.
inline const std::string GAME_MENU = BANNER +
                                     "    1. 角色面板     2. 背包物品\n"
                                     "    3. 冒险探索     4. 商店购物\n"
                                     "    5. 保存游戏     0. 返回标题\n"
                                     "=====================================================\n"
                                     "\n" +
                                     MENU_PROMPT;

inline const std::string HERO_PORTRAIT =
    "          /\\\n"
    "         /  \\\n"
    "        | ?  ? |\n"
    "        |  ⌒⌒  |\n"
    "         \\____/\n"
    "        /|    |\\\n"
    "       / |    | \\\n"
    "      /  |____|  \\\n"
    "        【勇者】\n";

// A key wait as the recording shows it: its request, the key, the line's end.
inline const std::string KEY_WAIT = KEY_REQUEST + "[key]\n";

// The same as the recording shows them, each after its clear.
inline const std::string TITLE_SCREEN = "[clear]\n" + TITLE;
inline const std::string GAME_MENU_SCREEN = "[clear]\n" + GAME_MENU;

// The title and the game menu as the pieces the game hands over, each by its kind
// (recording.pieces), up to their prompts: a rule must stay a rule, a menu its entries, the logo
// a picture.
inline const std::string BANNER_PIECES =
    "rule 53\n"
    "picture 青岚纪行\n"
    "lines           大型奇幻冒险RPG · 经典回合制游戏\\n\n"
    "rule 53\n";
inline const std::string TITLE_PIECES = "clear\n" + BANNER_PIECES +
                                        "menu 1. 开始新游戏 | 2. 读取存档 | 3. 退出游戏\n"
                                        "rule 53\nprompt " + TITLE_PROMPT + " (a number, 1 to 3)\n";
inline const std::string GAME_MENU_PIECES =
    "clear\n" + BANNER_PIECES +
    "menu 1. 角色面板 | 2. 背包物品 | 3. 冒险探索 | 4. 商店购物 | 5. 保存游戏 | 0. 返回标题\n"
    "rule 53\n"
    "lines \\n\n"
    "prompt " + MENU_PROMPT + " (a number, 0 to 5)\n";
