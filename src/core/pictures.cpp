#include "pictures.h"

#include "joined_text.h"
#include "monster_names.h"
#include "utf8.h"

#include <array>
#include <cstddef>

namespace {

// The code point of the character at `at`, and `at` moved past it. The pictures' own texts are
// well-formed UTF-8.
constexpr char32_t decodeAt(std::string_view text, std::size_t& at) {
    const std::size_t length = utf8CharacterLength(text.substr(at));
    const char32_t codePoint = utf8CodePoint(text.substr(at, length));
    at += length;
    return codePoint;
}

constexpr bool isHorizontalLine(char32_t box) {
    switch (box) {
        case U'─': case U'━': case U'┄': case U'┅': case U'┈': case U'┉': case U'╌': case U'╍':
        case U'╴': case U'╶': case U'╸': case U'╺': case U'╼': case U'╾': return true;
        default: return false;
    }
}

constexpr bool isVerticalLine(char32_t box) {
    switch (box) {
        case U'│': case U'┃': case U'┆': case U'┇': case U'┊': case U'┋': case U'╎': case U'╏':
        case U'║': case U'╵': case U'╷': case U'╹': case U'╻': case U'╽': case U'╿': return true;
        default: return false;
    }
}

// '\0' for a character that stays as it is.
constexpr char plainFormOf(char32_t character) {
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

// A drawing's plain form, made while the game is compiled: a character that is replaced takes
// one byte instead of several, so it never needs more room than the drawing.
template <std::size_t Size>
struct PlainDrawing {
    std::array<char, Size> bytes{};
    std::size_t size = 0;

    constexpr explicit PlainDrawing(std::string_view art) {
        for (std::size_t at = 0; at < art.size();) {
            const std::size_t start = at;
            const char replacement = plainFormOf(decodeAt(art, at));
            if (replacement != '\0') {
                bytes[size++] = replacement;
            } else {
                for (std::size_t copied = start; copied < at; ++copied) bytes[size++] = art[copied];
            }
        }
    }
    constexpr std::string_view text() const { return {bytes.data(), size}; }
};

// Raw literals keep each picture as it looks on screen. The question marks in the forest, the
// castle and the hero are part of the drawings, not characters an encoding lost. The first logo
// row ends in one space on purpose. Keep both when editing, and each picture's name beside it.
// A monster's drawing ends with its name, which is the catalogue's.
constexpr auto SLIME_DRAWING = joined(R"art(    (● ω ●)
   /       \
  /  ~ ~ ~  \
 /           \
 \___________/
)art", "     ", SLIME_NAME, "\n");

constexpr auto GOBLIN_DRAWING = joined(R"art(    /\_/\
   ( o.o )
    > ^ <
  /|       |\
 / | ##### | \
/  |_______|  \
)art", "    ", GOBLIN_NAME, "\n");

constexpr auto DRAGON_TITLE = joined(DRAGON_NAME, " · 终极大BOSS");
constexpr auto DRAGON_DRAWING = joined(R"art(                 _____
                /     \
       /\      | O   O |      /\
      /  \     \_______/     /  \
     /    \    /       \    /    \
    /      \  /         \  /      \
   /________\/           \/________\
    ||    ||               ||    ||
)art", "  【", DRAGON_TITLE, "】\n");

constexpr char FOREST_DRAWING[] = R"art(  ??????????????????
  ?? 迷雾森林  ??
  ?? 初级探索区 ??
  ??????????????????
)art";

constexpr char CAVE_DRAWING[] = R"art(┌─────────────────────┐
│    幽暗洞穴         │
│   中级冒险区域      │
└─────────────────────┘
)art";

constexpr char CASTLE_DRAWING[] = R"art(┌─────────────────────┐
│   ?? 魔王城堡 ??    │
│  最终决战之地       │
└─────────────────────┘
)art";

constexpr char HERO_DRAWING[] = R"art(          /\
         /  \
        | ?  ? |
        |  ⌒⌒  |
         \____/
        /|    |\
       / |    | \
      /  |____|  \
        【勇者】
)art";

constexpr char LOGO_DRAWING[] = R"art(   ████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗ 
   ╚══██╔══╝██╔══██╗██║     ██║   ██║██╔════╝████╗  ██║
      ██║   ███████║██║     ██║   ██║█████╗  ██╔██╗ ██║
      ██║   ██╔══██║██║     ╚██╗ ██╔╝██╔══╝  ██║╚██╗██║
      ██║   ██║  ██║███████╗ ╚████╔╝ ███████╗██║ ╚████║
      ╚═╝   ╚═╝  ╚═╝╚══════╝  ╚═══╝  ╚══════╝╚═╝  ╚═══╝
                【 青 岚 纪 行 】
)art";

template <std::size_t Size>
constexpr PlainDrawing<Size> plainDrawingOf(const char (&art)[Size]) {
    return PlainDrawing<Size>(art);
}

template <std::size_t Length>
constexpr PlainDrawing<Length> plainDrawingOf(const JoinedText<Length>& art) {
    return PlainDrawing<Length>(art.text());
}

constexpr auto SLIME_PLAIN = plainDrawingOf(SLIME_DRAWING);
constexpr auto GOBLIN_PLAIN = plainDrawingOf(GOBLIN_DRAWING);
constexpr auto DRAGON_PLAIN = plainDrawingOf(DRAGON_DRAWING);
constexpr auto FOREST_PLAIN = plainDrawingOf(FOREST_DRAWING);
constexpr auto CAVE_PLAIN = plainDrawingOf(CAVE_DRAWING);
constexpr auto CASTLE_PLAIN = plainDrawingOf(CASTLE_DRAWING);
constexpr auto HERO_PLAIN = plainDrawingOf(HERO_DRAWING);
constexpr auto LOGO_PLAIN = plainDrawingOf(LOGO_DRAWING);

}  // namespace

constinit const Picture SLIME_PICTURE = {SLIME_NAME, SLIME_DRAWING.text(), SLIME_PLAIN.text()};
constinit const Picture GOBLIN_PICTURE = {GOBLIN_NAME, GOBLIN_DRAWING.text(), GOBLIN_PLAIN.text()};
constinit const Picture DRAGON_PICTURE = {DRAGON_TITLE.text(), DRAGON_DRAWING.text(), DRAGON_PLAIN.text()};
constinit const Picture FOREST_PICTURE = {"迷雾森林 · 初级探索区", FOREST_DRAWING, FOREST_PLAIN.text()};
constinit const Picture CAVE_PICTURE = {"幽暗洞穴 · 中级冒险区域", CAVE_DRAWING, CAVE_PLAIN.text()};
constinit const Picture CASTLE_PICTURE = {"魔王城堡 · 最终决战之地", CASTLE_DRAWING, CASTLE_PLAIN.text()};
constinit const Picture HERO_PICTURE = {"勇者", HERO_DRAWING, HERO_PLAIN.text()};
constinit const Picture LOGO_PICTURE = {"青岚纪行", LOGO_DRAWING, LOGO_PLAIN.text(), "【 青 岚 纪 行 】"};

const char* const GAME_TAGLINE = "          大型奇幻冒险RPG · 经典回合制游戏\n";
