#pragma once

#include "gb18030.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The one file the game keeps. One implementation file per platform (disk-posix.cpp,
// disk-win32.cpp, disk-web.cpp); the tests use the real one, each in a folder of its own.
namespace disk {

// What sits between the file's name and the unique part in the names of the game's own
// temporary files beside it: no player names a file so, so a save removes only what a save left.
inline constexpr std::string_view TEMPORARY_MARK = ".talven-partial-";

// Puts `bytes` in place of the file at `path`, whole or not at all: they go to a new file of the
// game's own beside it, which reaches the disk before it takes the old one's name. A replaced
// file keeps its permissions. False, with nothing changed, when the old file cannot be written or
// any step fails; true once the new file has the name and the name is on the disk. (Where the
// disk fails to keep the name, false though the new file has it: a power cut may yet undo it.)
bool replaceFile(const char* path, std::string_view bytes);

// The first `limit` bytes of the regular file at `path`, as if it ended there; nothing when it
// cannot be opened or is not a regular file (a folder, a device, a pipe).
std::optional<std::string> readRegularFile(const char* path, std::size_t limit);

// A file the player names for the run to write as it plays (its record, its transcript), made
// anew or emptied, written a line at a time; nothing when it cannot be. The page keeps these
// for download instead, and has no files.
std::FILE* createRunFile(const char* path);
void appendToRunFile(std::FILE* file, std::string_view text);
// Whether every byte reached the file, which is closed; nothing to close is no fault.
bool closeRunFile(std::FILE* file);

// Why the player's saves folder cannot be used.
enum class SavesFolderFault {
    None,
    CannotBeMade,        // neither made nor entered
    OwnedByAnother,      // it is not the player's
    NotWritable,         // the player cannot make files in it
    BehindAnothersLink,  // its path goes through a symbolic link another user made
};

struct SavesFolder {
    SavesFolderFault fault = SavesFolderFault::None;
    std::string path;  // the folder, as the player's system names it
};

// Makes the player's own saves folder the current one, so that the save goes there from wherever
// the game was started: Saved Games\Talven on Windows, $XDG_DATA_HOME/talven elsewhere
// (~/.local/share/talven). A missing folder is made, with its parents, each on the disk before
// the game goes on. Elsewhere than Windows it is used only when the player owns it and can write
// to it, and reaches it through no link another user made; otherwise the fault says why and the
// current folder is unchanged. The page keeps its save apart already.
SavesFolder enterSavesFolder();

// The codec's tables, for the file's name and for a name long enough to measure against it. A
// native build carries them; the page fetches them once its first screen is up and waits for
// them here, so the game asks for them only where it converts.
const gb18030::Tables& codecTables();

}  // namespace disk
