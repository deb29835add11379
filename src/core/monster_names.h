#pragma once

// Each monster's name, which the catalogue gives it in the fights and its picture's caption shows.
inline constexpr char SLIME_NAME[] = "软泥史莱姆";
inline constexpr char GOBLIN_NAME[] = "贪婪哥布林";
inline constexpr char DRAGON_NAME[] = "暗影恶龙";
