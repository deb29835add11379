// Starts a program as Windows starts a shortcut's: CreateProcessW with the shortcut's working
// folder as the current folder. Windows refuses a current folder that does not exist
// (ERROR_DIRECTORY); Wine quietly starts the program somewhere else, so this refuses first.
// Usage: start_in_folder.exe FOLDER PROGRAM [ARGUMENT...]; the exit status is the program's, or
// 3 when the folder is refused (a Unix status cannot hold ERROR_DIRECTORY's 267).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool isFolder(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Each argument quoted, as CommandLineToArgvW reads them back (the game's never end in '\').
std::wstring commandLine(int count, wchar_t** arguments) {
    std::wstring line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += L' ';
        line += L'"';
        line += arguments[i];
        line += L'"';
    }
    return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: start_in_folder FOLDER PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    if (!isFolder(argv[1])) {
        std::fputs("refused with ERROR_DIRECTORY, as Windows refuses it: the working folder does not exist\n", stderr);
        return 3;
    }
    std::wstring line = commandLine(argc - 2, argv + 2);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], line.data(), nullptr, nullptr, TRUE, 0, nullptr, argv[1], &startup, &process)) {
        std::fprintf(stderr, "CreateProcessW failed: %lu\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
