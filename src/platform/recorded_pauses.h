#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// For the tests of the real game: with TALVEN_PAUSES=record in its environment a native build
// writes each pause to its standard error ("pause 600") and goes on at once, so a test waits for
// no time it does not need and can still count the pauses.
namespace platform {

inline bool pausesRecorded() {
    static const bool recorded = [] {
        const char* setting = std::getenv("TALVEN_PAUSES");
        return setting != nullptr && std::strcmp(setting, "record") == 0;
    }();
    return recorded;
}

inline std::string recordedPause(int milliseconds) { return "pause " + std::to_string(milliseconds) + "\n"; }

}  // namespace platform
