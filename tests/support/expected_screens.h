#pragma once

#include <string>

// Screens as the player sees them, written out in full here and nowhere else in the tests, so
// that a slip in the game's texts or in these shows.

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
inline const std::string TITLE = BANNER +
                                 "        1. 开始新游戏    2. 读取存档    3. 退出游戏\n"
                                 "=====================================================\n"
                                 "请选择：";

// The game menu after its clear: the menu, the empty line printLine adds after it, the prompt.
inline const std::string GAME_MENU = BANNER +
                                     "    1. 角色面板     2. 背包物品\n"
                                     "    3. 冒险探索     4. 商店购物\n"
                                     "    5. 保存游戏     0. 返回标题\n"
                                     "=====================================================\n"
                                     "\n"
                                     "请输入功能编号：";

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
inline const std::string KEY_WAIT = "请按任意键继续. . .[key]\n";

// The same as the recording shows them, each after its clear.
inline const std::string TITLE_SCREEN = "[clear]\n" + TITLE;
inline const std::string GAME_MENU_SCREEN = "[clear]\n" + GAME_MENU;
