#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

// The page's side of the browser build, in one place: page_seam-web.cpp calls the members of the
// `talven` object that web/src/game_calls.js builds, and the page's build checks that the two
// name the same calls. The console and the disk reach the page only through these.
namespace page {

// The pieces of a screen, as platform.h declares them: a rule comes with its length and, for a
// header, its title; a menu with its layout and its entries.
void writeLines(std::string_view utf8);
void writeRule(int length, std::string_view title);
void writeMenu(const Menu& menu);
void writePrompt(std::string_view utf8);
void writePicture(std::string_view name, std::string_view drawing);
void clear();
// The player's next line, with its line end, in UTF-8. The page opens the keyboard that fits
// what is awaited.
std::string readLine(Asked awaited);
void waitForKey();
void end();

// Fills `into` with the `size` bytes of the table the page fetched by this name, waiting for it.
void fetchTable(const char* name, void* into, std::size_t size);

// True once the browser has stored the file.
bool storeFile(const char* path, std::string_view bytes);
// The file's first `limit` bytes; nothing when there is no such file.
std::optional<std::string> loadFile(const char* path, std::size_t limit);

}  // namespace page
