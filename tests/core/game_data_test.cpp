#include "gb18030.h"
#include "game_data.h"
#include "pictures.h"
#include "saturating.h"
#include "utf8.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Every picture of the game, for the checks that hold for each.
std::vector<Picture> allPictures() {
    std::vector<Picture> pictures{HERO_PICTURE, LOGO_PICTURE};
    for (const Monster& monster : monsters) pictures.push_back(monster.art);
    for (const Area& area : areas) pictures.push_back(area.art);
    return pictures;
}

// A caption is heard where the picture is not seen, so it must be what the drawing shows last.
TEST(Pictures, EndWithTheirCaptions) {
    for (const Picture& picture : allPictures()) {
        if (picture.caption.empty()) continue;
        SCOPED_TRACE(std::string(picture.name));
        const std::string_view art = picture.art;
        const std::size_t lastLine = art.rfind('\n', art.size() - 2) + 1;
        EXPECT_NE(art.substr(lastLine).find(picture.caption), std::string_view::npos)
            << "not on the drawing's last line";
    }
    EXPECT_EQ(LOGO_PICTURE.caption, "【 青 岚 纪 行 】");
}

// The pictures are drawn for a GBK console; their sizes there are fixed.
TEST(Pictures, HaveTheirGbkSizes) {
    const struct { const Picture& picture; std::size_t gbkBytes; } pictures[] = {
        {monsters[0].art, 88}, {monsters[1].art, 91}, {monsters[2].art, 287},
        {areas[0].art, 79},    {areas[1].art, 146},   {areas[2].art, 146},
    };
    for (const auto& [picture, gbkBytes] : pictures) {
        const std::string_view art = picture.art;
        SCOPED_TRACE(art);
        const std::string gbk = gb18030::fromUtf8(art, gb18030::builtInTables(), gb18030::Repertoire::Gbk);
        EXPECT_EQ(gbk.size(), gbkBytes);
        EXPECT_EQ(std::count(gbk.begin(), gbk.end(), '?'), std::count(art.begin(), art.end(), '?'))
            << "a character GBK lacks";
        EXPECT_EQ(art.back(), '\n');
        EXPECT_THAT(art, Not(HasSubstr(" \n"))) << "a line ends in a space";
    }
}

// A picture is heard and known by its name; one without would be announced as nothing.
TEST(Pictures, EachHasANameOfItsOwn) {
    std::vector<std::string_view> names;
    for (const Picture& picture : allPictures()) names.push_back(picture.name);
    EXPECT_EQ(std::count(names.begin(), names.end(), ""), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two pictures share one";
}

// Where the terminal draws line characters two columns wide, the pictures are drawn in ASCII:
// each character replaced by one, and none left whose width terminals disagree on (only ASCII
// and the Chinese and full-width forms, two columns everywhere), so the shapes hold.
TEST(Pictures, KeepTheirShapeInAscii) {
    const auto wideEverywhere = [](char32_t c) {
        return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF60);
    };
    for (const Picture& picture : allPictures()) {
        SCOPED_TRACE(picture.art);
        std::size_t characters = 0;
        std::size_t plainCharacters = 0;
        forEachCodePoint(picture.art, [&](std::optional<char32_t>) { ++characters; });
        forEachCodePoint(picture.plain, [&](std::optional<char32_t> c) {
            ++plainCharacters;
            EXPECT_TRUE(c && (*c < 0x80 || wideEverywhere(*c))) << "U+" << std::hex << int(c.value_or(0));
        });
        EXPECT_EQ(plainCharacters, characters);
        EXPECT_EQ(std::count(picture.plain.begin(), picture.plain.end(), '\n'),
                  std::count(picture.art.begin(), picture.art.end(), '\n'));
    }
    EXPECT_THAT(CAVE_PICTURE.plain, StartsWith("+---------------------+\n|    幽暗洞穴         |\n"));
    EXPECT_THAT(LOGO_PICTURE.plain, StartsWith("   ########+ #####+ ##+     ##+   ##+#######+###+   ##+ \n"
                                               "   +==##+==+##+==##+##|     ##|   ##|##+====+####+  ##|\n"));
    EXPECT_THAT(SLIME_PICTURE.plain, StartsWith("    (o w o)\n"));
}

TEST(Saturating, ClampsAtBothBoundsAndIsExactInside) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(saturatingAdd(MAX, 1), MAX);
    EXPECT_EQ(saturatingAdd(MIN, -1), MIN);
    EXPECT_EQ(saturatingAdd(MAX - 10, 10), MAX);
    EXPECT_EQ(saturatingAdd(40, 2), 42);
    EXPECT_EQ(saturatingSub(MIN, 1), MIN);
    EXPECT_EQ(saturatingSub(MAX, -1), MAX);
    EXPECT_EQ(saturatingSub(12, 30), -18);
    EXPECT_EQ(saturatingMul(MAX, 80), MAX);
    EXPECT_EQ(saturatingMul(MIN, 80), MIN);
    EXPECT_EQ(saturatingMul(-3, 80), -240);
    EXPECT_EQ(experienceToLevelUp(3), 240);
    EXPECT_EQ(experienceToLevelUp(26843546), MAX);  // 26843546 x 80 passes the bound
    EXPECT_EQ(experienceToLevelUp(26843545), 2147483600);
}

}  // namespace
