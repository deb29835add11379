#pragma once

#include "console_host.h"
#include "step.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The console layer the tests link: scripted input and random draws in, everything the game
// does at the console recorded. The transcript reads like the console would: typed lines are
// echoed where the game first takes from them, and clears, pauses and key waits show as
// markers: "[clear]", "[pause 600]", and "[key]" after the key wait's request.
struct Recording {
    std::string input;
    std::size_t inputTaken = 0;
    TypedInput typed;  // the console host's reading of `input`
    std::deque<std::uint32_t> draws;
    int drawsTaken = 0;
    int unscriptedDraws = 0;  // draws made when none was left; each gives 0

    // Off where the transcript must hold only what the game wrote.
    bool echoInput = true;
    // On for a console that draws the characters of ambiguous width two columns wide.
    bool ambiguousCharactersWide = false;
    bool plainTextOnly = false;  // asked for by the screen-reader presentation

    // Off for very long runs, which would otherwise grow the transcript and the pause list;
    // `screen` and the counters are kept regardless.
    bool keepHistory = true;
    std::string transcript;
    std::string screen;  // what was written since the last clear (its end only, without history)
    // The same as the pieces the game handed over, one a line, each by its kind: "lines" with
    // the text (its line end as "\n"), "rule 30", "header 新建角色 16", "menu" with its entries
    // ("1. 开始新游戏 | 2. 读取存档"), "prompt" with what it awaits ("请选择： (a number, 1 to 3)"),
    // "picture" with the picture's name, "key" with the
    // request, "pause 800", "clear", and "typed" with what was read. A rule written as a line of
    // signs, or a menu as lines of text, shows here.
    std::string pieces;

    // The names of the pictures written, and what each read waited for ("number" or "name"),
    // in order; a picture shows in the transcript as its lines.
    std::vector<std::string> pictures;
    std::vector<std::string> awaited;

    std::vector<int> pauses;
    int clears = 0;
    int keyWaits = 0;

    // Stack addresses seen at each clear, to show that screens do not nest.
    std::uintptr_t lowestStack = UINTPTR_MAX;
    std::uintptr_t highestStack = 0;
};

extern Recording recording;

// Starts a new recording with this input and these draws.
void startRecording(std::string input = "", std::deque<std::uint32_t> draws = {});

// Runs a step of the game to its end, each request answered as a console answers it, from the
// recording's input.
template <typename T>
T played(Step<T> step) {
    return *playThrough(step, [](const Request& request) -> std::optional<Reply> {
        return answerAtConsole(recording.typed, request);
    });
}

inline Step<bool> toItsEnd(Step<> step) {
    co_await step;
    co_return true;
}

inline void played(Step<> step) { played(toItsEnd(std::move(step))); }

// One question asked alone, answered so: what the game reads of the answer.
template <typename Read>
Step<std::invoke_result_t<Read, const Reply&>> askedAlone(Asking<Read> question) {
    co_return co_await question;
}

template <typename Read>
auto answered(Asking<Read> question) {
    return played(askedAlone(std::move(question)));
}
