#include "navigation.h"
#include "save_file.h"
#include "support/expected_screens.h"
#include "support/game_fixture.h"
#include "support/heap_meter.h"

#include <fstream>

namespace {

using EndlessPlay = GameTest;

struct Growth {
    std::size_t heap;   // how far the heap rose above what it held when play began
    std::size_t stack;  // how far apart the stack stood at the clears of the screens
};

// Plays `start` and then `round` over and over, `rounds` times, with the recorder keeping no
// history, and measures what the game took meanwhile.
Growth play(const std::string& start, const std::string& round, int rounds,
            std::deque<std::uint32_t> draws = {}) {
    std::string input = start;
    input.reserve(start.size() + round.size() * static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) input += round;
    startRecording(std::move(input), std::move(draws));
    recording.keepHistory = false;
    recording.screen.reserve(std::size_t{64} * 1024);  // so the recorder's own buffer does not grow in play
    const std::size_t before = heap_meter::liveBytes();
    heap_meter::resetPeak();
    played(playGame());
    return {heap_meter::peakBytes() - before, recording.highestStack - recording.lowestStack};
}

// A thousand rounds show what the game needs; a million more must need no more than that.
void expectFlat(const std::string& start, const std::string& round, int roundsForAMillion,
                std::deque<std::uint32_t> draws = {}) {
    const Growth few = play(start, round, 1000, draws);
    const Growth many = play(start, round, roundsForAMillion, std::move(draws));
    EXPECT_LE(many.heap, few.heap + 4096) << "a thousand rounds took " << few.heap << " bytes";
    EXPECT_LE(many.stack, 4096u);
    EXPECT_EQ(recording.input.size(), recording.inputTaken) << "the game stopped early";
}

// A hero that wins every fight and never falls, however many it fights.
void writeTirelessHeroSave() {
    std::ofstream(SAVE_FILE, std::ios::binary) << "Strong\r\n2147483647 2147483647 1000 1000\r\n"
                                                  "0 1 1000 0\r\n";
}

// Screens hand over instead of calling each other, so a long game neither deepens the stack
// nor changes what the screens show.
TEST_F(EndlessPlay, GameMenuAndHeroPanel) {
    constexpr int VISITS = 500'000;  // two screens a round
    expectFlat("1\nKnight\n", "1\n", VISITS);
    EXPECT_EQ(recording.keyWaits, VISITS);
    EXPECT_EQ(recording.clears, 2 + 2 * VISITS + 1);
    EXPECT_TRUE(sameText(recording.screen, GAME_MENU_SCREEN));
    EXPECT_EQ(hero.hp, 80);
}

TEST_F(EndlessPlay, MapAndFight) {
    writeTirelessHeroSave();
    std::deque<std::uint32_t> draws;
    for (int i = 0; i < 500'000 + 1000; ++i) draws.push_back(i);
    expectFlat("2\n3\n", "1\n", 500'000, draws);  // the map, then a fight that is won
    EXPECT_GT(hero.level, 100);
}

TEST_F(EndlessPlay, ShopPasses) {
    expectFlat("1\nKnight\n4\n", "1\n", 1'000'000);  // the bag fills, then each buy is refused
}

TEST_F(EndlessPlay, SaveAndLoad) {
    // Save, back to the title, load: three screens a round. Far fewer rounds than the others:
    // each save waits until the file and its folder are on disk. A leak of even one small block
    // a round would still pass the allowance many times over.
    expectFlat("1\nKnight\n", "5\n0\n2\n", 5'000);
    EXPECT_EQ(hero.name, "Knight");
}

}  // namespace
