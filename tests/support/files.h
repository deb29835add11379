#pragma once

#include <fstream>
#include <iterator>
#include <string>

// A file's bytes as they are on disk; empty when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
