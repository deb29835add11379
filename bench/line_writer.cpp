// The floor for the game's output: writes a file's bytes to standard output with one write per
// line, as flushing every line makes the game do, and nothing else.
// Usage: line_writer FILE
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
        if (write(STDOUT_FILENO, rest.data(), length) < 0) return 1;
        rest.remove_prefix(length);
    }
    return 0;
}
