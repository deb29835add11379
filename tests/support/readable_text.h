#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Screens as a failure shows them, in place of gtest's hex escapes for every byte past ASCII:
// the text as it reads, each escape sequence's ESC as "␛", every other control byte (but the line
// end) and each byte that is no UTF-8 as \xNN.
std::string readableText(std::string_view bytes);

// How many columns a terminal gives UTF-8 text: Chinese and the other wide characters two.
std::size_t displayColumns(std::string_view utf8);

// EXPECT_TRUE(sameText(actual, expected)): on a difference, the lines about the first that
// differs, as both sides have them, with a mark under the first character that differs.
::testing::AssertionResult sameText(std::string_view actual, std::string_view expected);

// EXPECT_TRUE(containsText(actual, wanted)), and its opposite: on a failure, what was looked for
// and the text it was looked for in.
::testing::AssertionResult containsText(std::string_view actual, std::string_view wanted);
::testing::AssertionResult lacksText(std::string_view actual, std::string_view unwanted);
