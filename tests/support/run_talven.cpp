#include "support/run_talven.h"

#include "support/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

TalvenRun runTalven(const std::string& input, const std::string& directory,
                    const RunOptions& options) {
    const std::string inputPath = directory + "/.input";
    const std::string outputPath = !options.outputPath.empty() ? options.outputPath
                                   : options.discardOutput      ? "/dev/null"
                                                                : directory + "/.output";
    const std::vector<std::string>& environment = options.environment;
    std::ofstream(inputPath, std::ios::binary) << input;

    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TALVEN_BINARY), nullptr};

    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inputPath.c_str(), O_RDONLY);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || chdir(directory.c_str()) != 0) _exit(127);
        if (options.stackBytes > 0) {
            const rlimit stack{options.stackBytes, options.stackBytes};
            if (setrlimit(RLIMIT_STACK, &stack) != 0) _exit(127);
        }
        if (options.fileSizeBytes > 0) {
            const rlimit size{options.fileSizeBytes, options.fileSizeBytes};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(127);
        }
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        if (options.closeOutput) close(STDOUT_FILENO);
        execve(TALVEN_BINARY, argv, envp.data());
        _exit(127);
    }
    TalvenRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    if (options.discardOutput || !options.outputPath.empty() || options.closeOutput) return run;
    run.output = readWholeFile(outputPath);
    return run;
}
