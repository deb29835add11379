// The whole game, driven through the recording console by arbitrary input. One fuzz input is:
//   byte 0: how many random draws follow (up to 31), then those draws, one byte each;
//   next byte: the length of a starting save.txt (255: no save file), then its bytes;
//   the rest: what the player types.
#include "game_data.h"
#include "navigation.h"
#include "require.h"
#include "save_file.h"
#include "support/recording_platform.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The game keeps save.txt in the working folder, so the fuzzer plays in a folder of its own and
// never touches a save of the folder it was started from. Paths given to it must be absolute.
std::filesystem::path playground;

void leavePlayground() {
    std::error_code ignored;
    std::filesystem::remove_all(playground, ignored);
}

void enterPlayground() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talven-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "no folder to play in");
    playground = pattern;
    std::filesystem::current_path(playground);
    std::atexit(leavePlayground);
}

// Occupied slots are always the first k: the shop fills the lowest free one, nothing frees one.
bool bagIsFilledFromTheFront() {
    bool sawFree = false;
    for (const Item& slot : hero.bag) {
        if (slot.owned && sawFree) return false;
        sawFree = sawFree || !slot.owned;
    }
    return true;
}

// Within one visit to the shop (from its clear to the next clear) the gold shown never rises.
bool shopNeverRaisesGold(std::string_view transcript) {
    constexpr std::string_view goldLine = "你的金币：";
    bool seen = false;
    long long last = 0;
    for (std::size_t start = 0; start < transcript.size();) {
        std::size_t end = transcript.find('\n', start);
        if (end == std::string_view::npos) end = transcript.size();
        const std::string_view line = transcript.substr(start, end - start);
        if (line == "[clear]") seen = false;
        if (line.starts_with(goldLine)) {
            const long long gold = std::atoll(std::string(line.substr(goldLine.size())).c_str());
            if (seen && gold > last) return false;
            seen = true;
            last = gold;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool entered = (enterPlayground(), true);
    (void)entered;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto takeByte = [&rest]() -> int {
        if (rest.empty()) return 0;
        const int byte = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        return byte;
    };

    std::deque<std::uint32_t> draws;
    for (int count = takeByte() % 32; count > 0; --count) draws.push_back(takeByte());

    const int saveLength = takeByte();
    std::filesystem::remove_all(SAVE_FILE);
    if (saveLength != 255) {
        const std::string_view save = rest.substr(0, static_cast<std::size_t>(saveLength));
        rest.remove_prefix(save.size());
        std::ofstream(SAVE_FILE, std::ios::binary) << save;
    }

    hero = Hero{};
    startRecording(std::string(rest), std::move(draws));
    recording.echoInput = false;  // a typed line must not pass for one the game wrote
    played(playGame());

    // A saved level of 1 with the most experience pays for some 7,300 level-up screens in one
    // fight; apart from that, what one typed byte can bring about is a screen or a fight.
    const std::size_t outputBound = (rest.size() + 1) * 256 * 1024;
    require(recording.transcript.size() <= outputBound, "output out of proportion to input");
    require(bagIsFilledFromTheFront(), "a free slot before an occupied one");
    require(shopNeverRaisesGold(recording.transcript), "the shop raised the gold");
    return 0;
}
