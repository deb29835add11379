#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

// The page's side of the browser build, in one place: page_seam-web.cpp calls the members of the
// `talven` object that web/src/game_calls.js builds, and the page's build checks that the two
// name the same calls. The console, the disk and the run's host reach the page only through these.
namespace page {

// The pieces of a screen, as platform.h declares them: a rule comes with its length and, for a
// header, its title; a menu with its layout and its entries.
void writeLines(std::string_view utf8);
void writeRule(int length, std::string_view title);
void writeMenu(const Menu& menu);
void writePrompt(std::string_view utf8);
void writePicture(std::string_view name, std::string_view drawing);
void clear();
void end();

// What the page answers in its own time. Nothing waits here: each reply comes back through the
// game's exports (src/game/run_page-web.cpp), once the page has it.
// The player's next line, with its line end, for a choice among the request's numbers or for
// the name: talvenTyped.
void askForLine(const Request& asked);
// A key or a tap on the screen, or the pause's time passed: talvenResumed.
void askForKey();
void pause(int milliseconds);
// Whether the browser stored the file (talvenStored); the file's first `limit` bytes, or none
// (talvenLoaded); the table of this name fetched into `into`, `size` bytes (talvenTableFetched).
void storeFile(const char* path, std::string_view bytes);
void loadFile(const char* path, std::size_t limit);
void fetchTable(const char* name, void* into, std::size_t size);

// The record the player opened to replay, which the game reads by this name; its first `limit`
// bytes, or nothing when the page replays none.
inline constexpr std::string_view OPENED_RECORD = "opened-record.txt";
std::optional<std::string> openedRecord(std::size_t limit);

// The codec's table, where the page fetches it, and whether it has come.
void* codecDeltas();
std::size_t codecDeltasSize();
void codecDeltasFetched();
bool codecDeltasAtHand();

}  // namespace page
