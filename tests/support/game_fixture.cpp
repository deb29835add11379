/*
 * Gives each test a fresh global hero, an empty recording and a temporary working directory, and
 * takes the directory away afterwards. Input and draws are scripted through startRecording, which
 * replaces the whole recording, so what a test wants to check must be read before the next call.
 */
#include "support/game_fixture.h"

#include "navigation.h"
#include "save_file.h"
#include "screens.h"

#include <cstdlib>
#include <string>

void GameTest::SetUp() {
    hero = Hero{};
    startRecording();

    previousDirectory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "talven-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void GameTest::TearDown() {
    EXPECT_EQ(recording.unscriptedDraws, 0) << "the game drew a number the test did not script";
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(directory_);
}

void GameTest::play(std::string input, std::deque<std::uint32_t> draws) {
    startRecording(std::move(input), std::move(draws));
    played(playGame());
}

std::vector<std::int32_t> savedNumbersOf(const Hero& someone) {
    std::vector<std::int32_t> numbers;
    numbers.reserve(SAVED_NUMBERS.size());
    for (std::int32_t Hero::*field : SAVED_NUMBERS) numbers.push_back(someone.*field);
    return numbers;
}

void GameTest::giveHeroStartingValues(const std::string& name) {
    startRecording(name + "\n");
    played(createHero());
    // Drops the text and input of the creation.
    startRecording();
}

void NewHeroTest::SetUp() {
    GameTest::SetUp();
    giveHeroStartingValues();
}
