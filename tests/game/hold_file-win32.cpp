// For the Wine tests: holds FILE open as a virus scanner or a sync client would, for reading and
// sharing only reading, from the moment it has it (it then makes the file HELD) until half a
// second after a save has begun beside it (the save's temporary file appears), a minute at most.
// Usage: hold_file.exe FILE HELD
#include <windows.h>

#include <string>

namespace {

bool saveHasBegun(const std::string& file) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((file + ".talven-partial-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string file = argv[1];
    const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    for (int tries = 0; tries < 600 && !saveHasBegun(file); ++tries) Sleep(100);
    Sleep(500);
    CloseHandle(held);
    return 0;
}
