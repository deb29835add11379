#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A run of the game as a value: the rules it was played by, the seed its draws came from, and
// what its host answered, in order. Written as the game is played, it is one line of printable
// ASCII that a player can paste into a chat:
//
//     talven-run 1 seed=20260101 1 %E5%B0%8F%E5%8D%8E 3 1 4 1 0 5 0 3
//
// Each answer is a word as it was typed, its bytes past printable ASCII (and "%", and a first
// "@", "!" or "~") as %XX. Three marks stand for what the game read besides: "@" and the save
// file's bytes in base64url (the save the run started with, where it loaded one before saving;
// "@" alone for none), "!" for a save that could not be kept, and "~" for the end of the input.

// The version of the game's rules: what a seed and the same answers play. It changes whenever a
// change to the game would play a record of the old rules otherwise.
inline constexpr std::uint32_t RULES_VERSION = 1;

enum class RunEvent { Answer, InputEnded, SaveLoaded, NoSaveToLoad, SaveRefused };

struct RecordedEvent {
    RunEvent event = RunEvent::Answer;
    std::string bytes;  // an answer as typed, or the save file loaded
    bool operator==(const RecordedEvent&) const = default;
};

struct RunRecord {
    std::uint32_t rules = RULES_VERSION;
    std::uint32_t seed = 0;
    std::vector<RecordedEvent> events;
};

// Plain decimal digits and nothing else, from 0 to 4294967295, so that a seed one player shares
// reads the same for the next: no sign, no spaces, no other base. A record's numbers read so too.
std::optional<std::uint32_t> plainDecimal(std::string_view text);

// The start of a record, and each event as it follows, its space before it.
std::string recordStart(std::uint32_t seed);
std::string recordedEvent(const RecordedEvent& event);

// The whole record as the game writes it, with its line end.
std::string recordText(const RunRecord& record);

enum class RecordFault { None, NotARecord, OtherRules };

struct ReadRecord {
    RecordFault fault = RecordFault::None;
    RunRecord record;
};

// A record as recordText writes it; its line end may be missing, as when the game was stopped
// before it ended. Anything else is no record: a damaged one is not guessed at.
ReadRecord readRunRecord(std::string_view text);
