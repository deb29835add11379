#pragma once

#include <string>
#include <vector>

struct TalvenRun {
    std::string output;
    int exitStatus = -1;  // -1 when the process did not exit normally
};

// Runs the real game binary in `directory` with `input` piped to it and only `environment` set.
TalvenRun runTalven(const std::string& input, const std::string& directory,
                    const std::vector<std::string>& environment = {});
