// The save-file reader on arbitrary bytes: it must never fail, and whatever it reads, the writer
// writes and the reader reads back unchanged.
#include "require.h"
#include "save_file.h"

#include <cstdint>

namespace {

// The codec as a native build carries it.
const gb18030::Tables& CODEC = gb18030::builtInTables();

bool sameSavedFields(const Hero& a, const Hero& b) {
    if (a.name != b.name) return false;
    for (std::int32_t Hero::*field : SAVED_NUMBERS) {
        if (a.*field != b.*field) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Hero read;
    read.name = "before";
    readSaveFields({reinterpret_cast<const char*>(data), size}, read, CODEC);
    require(!read.name.empty(), "a name was read as nothing");

    Hero again;
    readSaveFields(saveFileText(read, CODEC), again, CODEC);
    require(sameSavedFields(read, again), "what was read does not survive a save");
    return 0;
}
