#pragma once

#include "game_data.h"
#include "support/readable_text.h"
#include "support/recording_platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

std::vector<std::int32_t> savedNumbersOf(const Hero& someone);

// Each test starts from the state the program has right after start-up, in a working directory
// of its own, so tests can run side by side and none sees another's save file.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the game from the title screen with this input and these draws.
    static void play(std::string input, std::deque<std::uint32_t> draws = {});

    // A hero as new-hero creation leaves it, made without recording anything.
    static void giveHeroStartingValues(const std::string& name = "Knight");

    // The global hero's saved numbers, in the order the save file holds them.
    static std::vector<std::int32_t> heroNumbers() { return savedNumbersOf(hero); }

private:
    std::filesystem::path previousDirectory_;
    std::filesystem::path directory_;
};

// The same, with a hero named Knight just made by new-hero creation.
class NewHeroTest : public GameTest {
protected:
    void SetUp() override;
};
