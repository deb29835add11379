#pragma once

#include <cstdlib>
#include <string>

// Bytes the page hands the browser build: copied onto the heap by the page's copyToHeap
// (web/heap.js), their count written beside them. This takes them into a string and frees them.
inline std::string takePageBytes(char* bytes, int size) {
    std::string taken(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return taken;
}
