#include "pictures.h"

#include "utf8.h"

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

namespace {

bool isHorizontalLine(char32_t box) {
    switch (box) {
        case U'─': case U'━': case U'┄': case U'┅': case U'┈': case U'┉': case U'╌': case U'╍':
        case U'╴': case U'╶': case U'╸': case U'╺': case U'╼': case U'╾': return true;
        default: return false;
    }
}

bool isVerticalLine(char32_t box) {
    switch (box) {
        case U'│': case U'┃': case U'┆': case U'┇': case U'┊': case U'┋': case U'╎': case U'╏':
        case U'║': case U'╵': case U'╷': case U'╹': case U'╻': case U'╽': case U'╿': return true;
        default: return false;
    }
}

// '\0' for a character that stays as it is.
char plainFormOf(char32_t character) {
    if (character >= U'─' && character <= U'╿') {
        if (character == U'═') return '=';
        if (isHorizontalLine(character)) return '-';
        return isVerticalLine(character) ? '|' : '+';
    }
    if (character >= U'▀' && character <= U'▟') return '#';  // the blocks and shades
    switch (character) {
        case U'●': return 'o';
        case U'⌒': return '^';
        case U'ω': return 'w';
        case U'·': return '.';
        default: return '\0';
    }
}

}  // namespace

std::string plainLineDrawing(std::string_view art) {
    std::string plain;
    plain.reserve(art.size());
    while (!art.empty()) {
        const std::size_t length = utf8UnitLength(art);
        const std::string_view character = art.substr(0, length);
        const char replacement = utf8CharacterLength(character) == 0 ? '\0' : plainFormOf(utf8CodePoint(character));
        if (replacement == '\0') {
            plain += character;
        } else {
            plain += replacement;
        }
        art.remove_prefix(length);
    }
    return plain;
}
