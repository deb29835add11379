/*
 * Runs the game binary in a child process and gathers what it did. Input comes from a file, the
 * output streams go to files unless the options say otherwise, and the parent reads them back once
 * the child has ended. Limits and redirections are set after the fork, so they never touch the
 * test process.
 */
#include "support/run_talven.h"

#include "support/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

// Builds the array execve expects. The pointers borrow from `strings`, which must outlive the
// result unchanged.
std::vector<char*> nullTerminated(const std::vector<std::string>& strings, const char* first) {
    std::vector<char*> pointers;
    if (first != nullptr) pointers.push_back(const_cast<char*>(first));
    for (const std::string& string : strings) pointers.push_back(const_cast<char*>(string.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// 0 leaves the inherited limit alone and counts as success.
bool limit(int resource, std::size_t bytes) {
    const rlimit value{bytes, bytes};
    return bytes == 0 || setrlimit(resource, &value) == 0;
}

}  // namespace

TalvenRun runTalven(const std::string& input, const std::string& directory,
                    const RunOptions& options) {
    const std::string inputPath = directory + "/.input";
    const std::string errorsPath = directory + "/.errors";
    const std::string outputPath = !options.outputPath.empty() ? options.outputPath
                                   : options.discardOutput      ? "/dev/null"
                                                                : directory + "/.output";
    // The temporary stream closes at the end of this statement, so the input is on disk before it
    // is opened below.
    if (options.inputFile.empty()) std::ofstream(inputPath, std::ios::binary) << input;
    std::vector<char*> argv = nullTerminated(options.arguments, TALVEN_BINARY);
    std::vector<std::string> environment = options.environment;
    if (!options.realPauses) environment.emplace_back("TALVEN_PAUSES=record");
    std::vector<char*> envp = nullTerminated(environment, nullptr);

    // Opened here, so that after the run its offset tells how much the game read.
    const int in = open(options.inputFile.empty() ? inputPath.c_str() : options.inputFile.c_str(),
                        O_RDONLY | O_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Relative paths are opened before chdir, so they resolve against the caller's directory.
        if (in < 0 || out < 0 || errors < 0 || chdir(directory.c_str()) != 0) _exit(127);
        if (!limit(RLIMIT_STACK, options.stackBytes) || !limit(RLIMIT_FSIZE, options.fileSizeBytes)) {
            _exit(127);
        }
        // dup2 leaves the copy without close-on-exec, so it survives execve while `in` itself
        // closes.
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        if (options.closeOutput) close(STDOUT_FILENO);
        int readerGone[2];
        if (options.outputToClosedPipe && pipe(readerGone) == 0) {
            // With no read end left, the game's writes raise SIGPIPE or fail with EPIPE.
            close(readerGone[0]);
            dup2(readerGone[1], STDOUT_FILENO);
        }
        execve(TALVEN_BINARY, argv.data(), envp.data());
        _exit(127);
    }
    TalvenRun run;
    int status = 0;
    rusage usage{};
    // A run ended by a signal keeps -1; 127 also marks a failed setup or exec.
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.peakMemoryKiB = usage.ru_maxrss;
    // Parent and child share one file offset across fork, so this is where the game's reading
    // stopped.
    run.inputTaken = lseek(in, 0, SEEK_CUR);
    close(in);
    run.errors = readWholeFile(errorsPath);
    // Reading back a device such as /dev/full would never end.
    if (options.discardOutput || !options.outputPath.empty() || options.closeOutput ||
        options.outputToClosedPipe) {
        return run;
    }
    run.output = readWholeFile(outputPath);
    return run;
}
