// The cost of the game's screens through the recording console: no terminal, no sleeping.
#include "game_data.h"
#include "screens.h"
#include "support/recording_platform.h"

#include <benchmark/benchmark.h>

namespace {

void startGame() {
    hero = STARTING_HERO;
    hero.name = "Knight";
}

// Input for `count` answers, recorded without history so nothing piles up while measuring.
void scriptAnswers(const std::string& answer, int count, const std::string& last = "") {
    std::string input;
    for (int i = 0; i < count; ++i) input += answer;
    startRecording(input + last);
    recording.keepHistory = false;
}

void gameMenuTransition(benchmark::State& state) {
    startGame();
    constexpr int BATCH = 10'000;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            scriptAnswers("9\n", BATCH);  // no such choice: the menu again
            left = BATCH;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(played(gameMenu()));
        --left;
    }
}
BENCHMARK(gameMenuTransition);

void fightAgainstTheGoblin(benchmark::State& state) {
    startGame();
    startRecording();
    recording.keepHistory = false;
    for (auto _ : state) {
        hero.hp = 80;  // thirteen blows, won with 56 hit points left
        hero.exp = 0;
        benchmark::DoNotOptimize(played(battle(monsters[1])));
    }
}
BENCHMARK(fightAgainstTheGoblin);

void shopPass(benchmark::State& state) {
    startGame();
    constexpr int PASSES = 100;
    for (auto _ : state) {
        state.PauseTiming();
        scriptAnswers("9\n", PASSES - 1, "0\n");  // ninety-nine lists, and one to leave
        state.ResumeTiming();
        benchmark::DoNotOptimize(played(showShop()));
    }
    state.SetItemsProcessed(state.iterations() * PASSES);
}
BENCHMARK(shopPass);

}  // namespace

BENCHMARK_MAIN();
