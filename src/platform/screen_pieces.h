#pragma once

#include "menu.h"

#include <string>
#include <string_view>

// How a console that shows plain text writes the pieces the seam declares.
namespace platform {

// A rule, or a header with its title, without its line end.
inline std::string ruleText(int length, std::string_view title) {
    std::string rule(static_cast<std::size_t>(length), '=');
    if (title.empty()) return rule;
    std::string header = rule;
    header.append(" ").append(title).append(" ").append(rule);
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

}  // namespace platform
