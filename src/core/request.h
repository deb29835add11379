#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the game asks of its host, and the host's reply. The game never waits itself: a screen
// hands over a request and is resumed with its reply, so a console answers with its blocking
// reads, the page from its events and a replay from its record.
enum class Asked {
    Choice,  // the number of one of a menu's entries, typed beside `text`
    Name,    // the hero's name, typed beside `text`
    Key,     // any key, once `text` is shown
    Pause,   // a moment in which nothing is asked
    Save,    // the save file's bytes, `text`, to be kept
    Load,    // the save file's bytes
    Tables,  // the codec's tables at hand, which the page fetches once its title is up
};

struct Request {
    Asked asked = Asked::Pause;
    std::string text;
    // A choice: its menu's lowest and highest numbers, where it has entries.
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    bool ranged = false;
    // A name: the bytes the save keeps of one word.
    std::size_t wordBytes = 0;
    int milliseconds = 0;  // a pause
};

struct Reply {
    // A choice or a name as it was typed, which the game reads; nothing once the input has
    // ended. A load: the file's bytes, nothing when there is no file.
    std::optional<std::string> text;
    bool saved = false;  // a save: whether the file was kept
};
