// A run's record and transcript at a console: files of the player's naming, written through the
// C library a line at a time, so that a run stopped anywhere keeps what it wrote.
#include "disk.h"

#include <cstdio>

namespace disk {

std::FILE* createRunFile(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file != nullptr) std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return file;
}

void appendToRunFile(std::FILE* file, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

bool closeRunFile(std::FILE* file) {
    if (file == nullptr) return true;
    const bool flawless = std::ferror(file) == 0;
    return std::fclose(file) == 0 && flawless;
}

}  // namespace disk
