#pragma once

#include "pictures.h"

#include <string>

// The game menu as the recording shows it: the clear, the menu, the empty line printLine adds
// after it, and the prompt.
inline const std::string GAME_MENU_SCREEN = std::string("[clear]\n") + GAME_BANNER +
                                            "    1. 角色面板     2. 背包物品\n"
                                            "    3. 冒险探索     4. 商店购物\n"
                                            "    5. 保存游戏     0. 返回标题\n"
                                            "=====================================================\n"
                                            "\n"
                                            "请输入功能编号：";
