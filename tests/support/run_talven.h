#pragma once

#include <string>
#include <vector>

struct TalvenRun {
    std::string output;
    std::string errors;         // what it wrote to standard error
    long long inputTaken = -1;  // how many bytes of its input it read
    int exitStatus = -1;        // -1 when the process did not exit normally
    long peakMemoryKiB = 0;     // its largest resident size
};

struct RunOptions {
    std::vector<std::string> environment{};  // the only variables the game sees
    std::vector<std::string> arguments{};    // given after the program's name
    std::size_t stackBytes = 0;              // a stack limit, as `ulimit -s` sets it; 0: none
    std::size_t fileSizeBytes = 0;           // a file size limit, as `ulimit -f` sets it; 0: none
    bool discardOutput = false;              // for runs that print more than is worth keeping
    std::string outputPath{};                // where the output goes instead, such as /dev/full
    bool closeOutput = false;                // start the game with its standard output closed
    bool outputToClosedPipe = false;         // a pipe whose reader has gone, as after `| head`
    std::string inputFile{};                 // a file to read in place of `input`
    // The game's pauses waited through; otherwise recorded, one "pause N" line each on its
    // standard error, so a test takes no time it does not need.
    bool realPauses = false;
};

// Runs the real game binary in `directory` with `input` in a file as its standard input.
TalvenRun runTalven(const std::string& input, const std::string& directory,
                    const RunOptions& options = {});
