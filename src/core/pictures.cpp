#include "pictures.h"

// Raw literals keep each picture as it looks on screen. The question marks in the forest, the
// castle and the hero are part of the drawings, not characters an encoding lost. The first logo
// row ends in one space on purpose. Keep both when editing, and the names below with them: the
// monsters' captions are their catalogue names too.

const char* const SLIME_ART = R"art(    (● ω ●)
   /       \
  /  ~ ~ ~  \
 /           \
 \___________/
     软泥史莱姆
)art";

const char* const GOBLIN_ART = R"art(    /\_/\
   ( o.o )
    > ^ <
  /|       |\
 / | ##### | \
/  |_______|  \
    贪婪哥布林
)art";

const char* const DRAGON_ART = R"art(                 _____
                /     \
       /\      | O   O |      /\
      /  \     \_______/     /  \
     /    \    /       \    /    \
    /      \  /         \  /      \
   /________\/           \/________\
    ||    ||               ||    ||
  【暗影恶龙 · 终极大BOSS】
)art";

const char* const FOREST_ART = R"art(  ??????????????????
  ?? 迷雾森林  ??
  ?? 初级探索区 ??
  ??????????????????
)art";

const char* const CAVE_ART = R"art(┌─────────────────────┐
│    幽暗洞穴         │
│   中级冒险区域      │
└─────────────────────┘
)art";

const char* const CASTLE_ART = R"art(┌─────────────────────┐
│   ?? 魔王城堡 ??    │
│  最终决战之地       │
└─────────────────────┘
)art";

const char* const HERO_ART = R"art(          /\
         /  \
        | ?  ? |
        |  ⌒⌒  |
         \____/
        /|    |\
       / |    | \
      /  |____|  \
        【勇者】
)art";

const char* const BANNER_RULE = "=====================================================\n";

const char* const TALVEN_LOGO = R"art(   ████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗ 
   ╚══██╔══╝██╔══██╗██║     ██║   ██║██╔════╝████╗  ██║
      ██║   ███████║██║     ██║   ██║█████╗  ██╔██╗ ██║
      ██║   ██╔══██║██║     ╚██╗ ██╔╝██╔══╝  ██║╚██╗██║
      ██║   ██║  ██║███████╗ ╚████╔╝ ███████╗██║ ╚████║
      ╚═╝   ╚═╝  ╚═╝╚══════╝  ╚═══╝  ╚══════╝╚═╝  ╚═══╝
                【 青 岚 纪 行 】
)art";

const char* const GAME_TAGLINE = "          大型奇幻冒险RPG · 经典回合制游戏\n";

namespace {

struct NamedPicture {
    std::string_view art;
    std::string_view name;
};

const NamedPicture NAMED_PICTURES[] = {
    {SLIME_ART, "软泥史莱姆"},
    {GOBLIN_ART, "贪婪哥布林"},
    {DRAGON_ART, "暗影恶龙 · 终极大BOSS"},
    {FOREST_ART, "迷雾森林 · 初级探索区"},
    {CAVE_ART, "幽暗洞穴 · 中级冒险区域"},
    {CASTLE_ART, "魔王城堡 · 最终决战之地"},
    {HERO_ART, "勇者"},
    {TALVEN_LOGO, "青岚纪行"},
};

}  // namespace

std::string_view pictureName(std::string_view art) {
    for (const NamedPicture& picture : NAMED_PICTURES) {
        if (art == picture.art) return picture.name;
    }
    return {};
}
