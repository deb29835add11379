#include "save_file.h"

#include "codec.h"
#include "console.h"
#include "screens.h"
#include "tokens.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The same bytes on every platform, whichever system wrote them.
constexpr const char* LINE_END = "\r\n";
// Beside the save, on the same file system, so that renaming it over the save is atomic.
constexpr const char* TEMPORARY_SAVE_FILE = "save.txt.new";

// A rename replaces even a read-only file, so ask first whether the save could be opened for
// writing: a save the player has made read-only stays as it is.
bool existingSaveIsWritable() {
    std::error_code error;
    if (!std::filesystem::exists(SAVE_FILE, error)) return true;
    // Opening for update creates nothing and truncates nothing.
    std::FILE* file = std::fopen(SAVE_FILE, "r+b");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool writeWholeFile(const char* path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

// The new save is complete on disk before it takes the old one's place, so a failed write or a
// killed process leaves the previous save as it was.
bool replaceSaveFile(const std::string& bytes) {
    if (!existingSaveIsWritable()) return false;
    std::error_code error;
    if (writeWholeFile(TEMPORARY_SAVE_FILE, bytes)) {
        std::filesystem::rename(TEMPORARY_SAVE_FILE, SAVE_FILE, error);
        if (!error) return true;
    }
    std::filesystem::remove(TEMPORARY_SAVE_FILE, error);
    return false;
}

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
        name = codec::toUtf8(bytes.substr(start, next - start), codec::GB18030);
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
    if (!replaceSaveFile(saveFileText(hero))) return Screen::GameMenu;
    printLine("存档成功！");
    pauseFor(800);
    return Screen::GameMenu;
}

Screen loadGame() {
    std::ifstream file(SAVE_FILE, std::ios::binary);
    if (!file) {
        printLine("未找到存档文件！");
        pauseFor(1000);
        return Screen::Title;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    readSaveFields(bytes, hero);
    printLine("读取存档成功！");
    pauseFor(1000);
    return Screen::GameMenu;
}
