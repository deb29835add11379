// The save-file reader on arbitrary bytes: it must never fail, and whatever it reads, the writer
// writes and the reader reads back unchanged.
#include "require.h"
#include "save/save_file.h"

#include <cstdint>

namespace {

bool sameSavedFields(const Hero& a, const Hero& b) {
    return a.name == b.name && a.hp == b.hp && a.maxHp == b.maxHp && a.attack == b.attack &&
           a.defense == b.defense && a.exp == b.exp && a.level == b.level && a.gold == b.gold &&
           a.areaIndex == b.areaIndex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Hero read;
    read.name = "before";
    readSaveFields({reinterpret_cast<const char*>(data), size}, read);
    require(!read.name.empty(), "a name was read as nothing");

    Hero again;
    readSaveFields(saveFileText(read), again);
    require(sameSavedFields(read, again), "what was read does not survive a save");
    return 0;
}
