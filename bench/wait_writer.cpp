// The floor for the game's output: writes a file's bytes to standard output with one write per
// wait, as the game does at its best, and nothing else; prints the seconds the writes took on
// standard error. A wait is where the game asks for an answer or a key: the output is cut after
// each prompt.
// Usage: wait_writer FILE
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view PROMPTS[] = {"请选择：", "请输入你的角色名：", "请输入功能编号：",
                                        "请选择前往的区域：", "请选择购买：", "请按任意键继续. . ."};

// The end of each wait's output in `bytes`: just after each prompt, and the end of the file.
// Each prompt's next place is looked up again only once the cut has passed it.
std::vector<std::size_t> waitEnds(std::string_view bytes) {
    std::vector<std::size_t> nextOf(std::size(PROMPTS), 0);
    std::vector<std::size_t> ends;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.size();
        for (std::size_t i = 0; i < std::size(PROMPTS); ++i) {
            if (nextOf[i] != std::string_view::npos && nextOf[i] <= start) {
                const std::size_t at = bytes.find(PROMPTS[i], start);
                nextOf[i] = at == std::string_view::npos ? at : at + PROMPTS[i].size();
            }
            end = std::min(end, nextOf[i]);
        }
        ends.push_back(end);
        start = end;
    }
    return ends;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Reading the file and finding the cuts is no part of the floor: only the writes are timed,
    // and their seconds go to standard error.
    const std::vector<std::size_t> ends = waitEnds(bytes);
    const auto begin = std::chrono::steady_clock::now();
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        if (write(STDOUT_FILENO, bytes.data() + start, end - start) < 0) return 1;
        start = end;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    std::fprintf(stderr, "%.4f\n", elapsed.count());
    return 0;
}
