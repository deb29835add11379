#pragma once

#include <string_view>

// Writing to a file descriptor, for the console and the save file alike.
namespace platform::posix {

// Blocks until the descriptor is ready, for a parent that left it non-blocking.
void awaitReady(int descriptor, short events);

// Writes all of `bytes`, waiting where the descriptor is full; false when it cannot. Under a
// file-size limit a write that reaches it fails instead of ending the game.
bool writeAllTo(int descriptor, std::string_view bytes);

}  // namespace platform::posix
