#include "console.h"

#include "byte_stream.h"
#include "disk.h"
#include "game_data.h"
#include "names.h"
#include "plain_text.h"
#include "tokens.h"

#include <algorithm>

namespace {

bool lastReadRanOut = false;

// --ascii, and --screen-reader, whose rendering the port keeps for itself but a transcript
// follows too.
bool picturesAlwaysPlain = false;
platform::PlainText transcribed{};

void (*transcript)(std::string_view) = nullptr;

void transcribe(std::string_view utf8) {
    if (transcript != nullptr) transcript(utf8);
}

// Which form of a picture a console draws is decided here, once for every port.
platform::PictureForm formDrawn() {
    const bool plain = picturesAlwaysPlain || platform::drawsAmbiguousCharactersWide();
    return plain ? platform::PictureForm::Plain : platform::PictureForm::Art;
}

void writeLines(std::string_view utf8) {
    platform::writeLines(utf8);
    transcribe(utf8);
}

void writeRule(int length, std::string_view title = {}) {
    platform::writeRule(length, title);
    transcribe(platform::ruleText(transcribed, length, title));
}

void writePicture(const Picture& picture, bool spaceBelow) {
    const platform::PictureForm form = formDrawn();
    platform::writePicture(picture, form, spaceBelow);
    transcribe(platform::pictureText(transcribed, picture, form, spaceBelow));
}

// What was typed shows in a transcript as a console's echo shows it, on the prompt's line.
void transcribeAnswer(const Reply& reply) {
    lastReadRanOut = !reply.text;
    if (reply.text) transcribe(printableName(*reply.text) + "\n");
}

void keyPressed(const Reply& /*reply*/) { transcribe("\n"); }

Request typedAnswer(Asked asked, std::string_view prompt) {
    transcribe(prompt);
    return {.asked = asked, .text = std::string(prompt)};
}

std::optional<std::int32_t> numberAnswered(const Reply& reply) {
    transcribeAnswer(reply);
    if (!reply.text) return std::nullopt;
    // The host took the answer with its full-width digits folded already (console_host.h).
    BytesInMemory typed = streamOf(*reply.text);
    const ScannedNumber number = scanNumber(typed);
    if (!number.inRange) return std::nullopt;
    return number.value;
}

std::optional<std::string> printableNameAnswered(const Reply& reply) {
    transcribeAnswer(reply);
    if (!reply.text) return std::nullopt;
    // Enough for a name at its bound: no character takes more than four bytes in UTF-8, nor fewer
    // than one in the save file.
    return printableName(std::string_view(*reply.text).substr(0, 4 * NAME_BYTES_SAVED));
}

void nothingAnswered(const Reply& /*reply*/) {}
bool whetherSaved(const Reply& reply) { return reply.saved; }
std::optional<std::string> bytesLoaded(const Reply& reply) { return reply.text; }

}  // namespace

void console_detail::writeLine(std::string& line) {
    line += '\n';
    writeLines(line);
}

// The game hands over the same pieces whatever the presentation.
void setPresentation(Presentation chosen) {
    picturesAlwaysPlain = chosen == Presentation::Plain;
    transcribed.forScreenReader = chosen == Presentation::ForScreenReaders;
    if (chosen == Presentation::ForScreenReaders) platform::writePlainTextOnly();
}

void clearScreen() {
    platform::clearScreen();
    transcribe(platform::NEW_SCREEN_UNCLEARED);
}

void printHeader(std::string_view title, int ruleLength) { writeRule(ruleLength, title); }

void printRule(int length) { writeRule(length); }

void printMenu(const Menu& menu) {
    platform::writeMenu(menu);
    transcribe(platform::menuText(menu));
}

void printPicture(const Picture& picture) { writePicture(picture, true); }

void printBanner() {
    printRule(BANNER_RULE_LENGTH);
    writePicture(LOGO_PICTURE, false);
    writeLines(GAME_TAGLINE);
    printRule(BANNER_RULE_LENGTH);
}

Asking<console_detail::NumberRead> askChoice(std::string_view prompt, const Menu& menu) {
    Request request = typedAnswer(Asked::Choice, prompt);
    for (const MenuEntry& entry : menu.entries) {
        request.lowest = request.ranged ? std::min(request.lowest, entry.number) : entry.number;
        request.highest = request.ranged ? std::max(request.highest, entry.number) : entry.number;
        request.ranged = true;
    }
    return asking(std::move(request), &numberAnswered);
}

Step<std::optional<std::string>> askName(std::string_view prompt) {
    Request request = typedAnswer(Asked::Name, prompt);
    request.wordBytes = NAME_BYTES_SAVED;
    std::optional<std::string> name = co_await asking(std::move(request), &printableNameAnswered);
    // Only a long name is measured, so the page need not have the codec's tables for the rest.
    if (!name || fitsTheSaveUnmeasured(*name)) co_return name;
    co_await codecTablesAtHand();
    co_return nameFittingTheSave(*name, disk::codecTables());
}

Waiting codecTablesAtHand() {
    return asking(Request{.asked = Asked::Tables, .text = {}}, &nothingAnswered);
}

Waiting pauseFor(int milliseconds) {
    Request request;
    request.milliseconds = milliseconds;
    return asking(std::move(request), &nothingAnswered);
}

Waiting waitForKey() {
    constexpr std::string_view KEY_REQUEST = "请按任意键继续. . .";
    transcribe(KEY_REQUEST);
    return asking(Request{.asked = Asked::Key, .text = std::string(KEY_REQUEST)}, &keyPressed);
}

Waiting showArt(const Picture& picture) {
    printPicture(picture);
    return pauseFor(800);
}

Asking<bool (*)(const Reply&)> keepSaveFile(std::string bytes) {
    return asking(Request{.asked = Asked::Save, .text = std::move(bytes)}, &whetherSaved);
}

Asking<std::optional<std::string> (*)(const Reply&)> readSaveFile() {
    return asking(Request{.asked = Asked::Load, .text = {}}, &bytesLoaded);
}

std::optional<std::size_t> chosenEntry(std::optional<std::int32_t> choice, std::size_t count) {
    if (!choice || *choice < 1 || static_cast<std::size_t>(*choice) > count) return std::nullopt;
    return static_cast<std::size_t>(*choice - 1);
}

bool inputEnded() { return lastReadRanOut; }

void transcribeTo(void (*transcribe)(std::string_view utf8)) { transcript = transcribe; }
