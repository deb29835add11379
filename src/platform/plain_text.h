#pragma once

#include "menu.h"
#include "pictures.h"
#include "platform.h"

#include <string>
#include <string_view>

// How a console that shows plain text writes the pieces the seam declares, shared by the ports
// that do: as a console draws them, or, for a screen reader, the same pieces without decoration
// (no rule, a header as its title, a picture as its name with its caption on the next line and
// no empty line under it, a new screen as an empty line).
namespace platform {

struct PlainText {
    bool forScreenReader = false;
};

// A rule, or a header with its title, with its line end.
inline std::string ruleText(PlainText plain, int length, std::string_view title) {
    if (plain.forScreenReader) return title.empty() ? std::string() : std::string(title) + "\n";
    std::string rule(static_cast<std::size_t>(length), '=');
    if (title.empty()) return rule + "\n";
    std::string header = rule;
    header.append(" ").append(title).append(" ").append(rule).append("\n");
    return header;
}

// A menu's rows, each ended by its line end: "N. words" for each entry.
inline std::string menuText(const Menu& menu) {
    std::string text;
    const int perRow = menu.layout.perRow < 1 ? 1 : menu.layout.perRow;
    for (std::size_t at = 0; at < menu.entries.size(); ++at) {
        const bool rowStarts = at % static_cast<std::size_t>(perRow) == 0;
        text.append(static_cast<std::size_t>(rowStarts ? menu.layout.indent : menu.layout.gap), ' ');
        text.append(std::to_string(menu.entries[at].number)).append(". ").append(menu.entries[at].words);
        const bool rowEnds = (at + 1) % static_cast<std::size_t>(perRow) == 0 || at + 1 == menu.entries.size();
        if (rowEnds) text += '\n';
    }
    return text;
}

inline std::string pictureText(PlainText plain, const Picture& picture, PictureForm form, bool spaceBelow) {
    if (plain.forScreenReader) {
        std::string named = "〔图：" + std::string(picture.name) + "〕\n";
        if (!picture.caption.empty()) named.append(picture.caption).append("\n");
        return named;
    }
    std::string drawn(drawingIn(picture, form));
    if (spaceBelow) drawn += "\n";
    return drawn;
}

// What stands for a new screen where the console is not cleared: for a screen reader, and on a
// terminal that takes no escapes.
inline constexpr std::string_view NEW_SCREEN_UNCLEARED = "\n";

}  // namespace platform
