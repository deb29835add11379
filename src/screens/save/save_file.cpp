#include "save_file.h"

#include "codec.h"
#include "console.h"
#include "disk.h"
#include "screens.h"
#include "tokens.h"

#include <cstddef>

namespace {

// The same bytes on every platform, whichever system wrote them.
constexpr const char* LINE_END = "\r\n";

// Far more than any save the game writes; a larger file is read as if it ended there, so a
// planted one cannot stall the game or fill its memory.
constexpr std::size_t SAVE_READ_LIMIT = std::size_t{64} * 1024;

struct SaveReader {
    std::string_view bytes;
    std::size_t next = 0;

    int peek() const { return next < bytes.size() ? static_cast<unsigned char>(bytes[next]) : -1; }
    int take() { return next < bytes.size() ? static_cast<unsigned char>(bytes[next++]) : -1; }

    bool reachNextField() {
        while (isWhiteSpace(peek())) take();
        return peek() != -1;
    }

    bool readName(std::string& name) {
        if (!reachNextField()) return false;
        const std::size_t start = next;
        while (peek() != -1 && !isWhiteSpace(peek())) take();
        const std::string_view nameBytes = bytes.substr(start, next - start);
        name = withoutControlCharacters(codec::toUtf8(nameBytes, codec::GB18030));
        return true;
    }

    bool readNumber(std::int32_t& field) {
        if (!reachNextField()) return false;
        const ScannedNumber number = scanNumber(*this);
        field = number.hasDigits ? number.value : 0;
        return number.inRange;
    }
};

}  // namespace

std::string saveFileText(const Hero& saved) {
    auto numbers = [](std::initializer_list<std::int32_t> values) {
        std::string line;
        for (std::int32_t value : values) {
            if (!line.empty()) line += ' ';
            line += std::to_string(value);
        }
        return line + LINE_END;
    };
    return codec::fromUtf8(saved.name, codec::GB18030) + LINE_END +
           numbers({saved.hp, saved.maxHp, saved.attack, saved.defense}) +
           numbers({saved.exp, saved.level, saved.gold, saved.areaIndex});
}

void readSaveFields(std::string_view fileBytes, Hero& into) {
    SaveReader reader{fileBytes};
    if (!reader.readName(into.name)) return;
    for (std::int32_t* field : {&into.hp, &into.maxHp, &into.attack, &into.defense, &into.exp,
                                &into.level, &into.gold, &into.areaIndex}) {
        if (!reader.readNumber(*field)) return;
    }
}

Screen saveGame() {
    // A save that cannot be written passes in silence: the menu comes back without the success
    // line, and the old save is still there.
    if (!disk::replaceFile(SAVE_FILE, saveFileText(hero))) return Screen::GameMenu;
    printLine("存档成功！");
    pauseFor(800);
    return Screen::GameMenu;
}

Screen loadGame() {
    const std::optional<std::string> bytes = disk::readRegularFile(SAVE_FILE, SAVE_READ_LIMIT);
    if (!bytes) {
        printLine("未找到存档文件！");
        pauseFor(1000);
        return Screen::Title;
    }
    readSaveFields(*bytes, hero);
    printLine("读取存档成功！");
    pauseFor(1000);
    return Screen::GameMenu;
}
