#pragma once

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

}  // namespace platform
