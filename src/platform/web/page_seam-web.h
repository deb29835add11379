#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The page's side of the browser build, in one place: page_seam-web.cpp calls the members of the
// `talven` object that web/src/game.js hands the game. The console and the disk reach the page
// only through these.
namespace page {

void write(std::string_view utf8);
void writePicture(std::string_view name, std::string_view utf8);
void clear();
// What a line is asked for: the page opens the keyboard that fits.
enum class Awaited { Number, Name };
// The player's next line, with its line end, in UTF-8.
std::string readLine(Awaited awaited);
void waitForKey();
void end();

// Fills `into` with the `size` bytes of the table the page fetched by this name, waiting for it.
void fetchTable(const char* name, void* into, std::size_t size);

// True once the browser has stored the file.
bool storeFile(const char* path, std::string_view bytes);
// The file's first `limit` bytes; nothing when there is no such file.
std::optional<std::string> loadFile(const char* path, std::size_t limit);

}  // namespace page
