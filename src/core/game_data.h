#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures.h"

// Texts are UTF-8 inside the program; the console and the save file convert at the edges.

inline constexpr int BAG_SLOTS = 20;
inline constexpr std::int32_t EXP_PER_LEVEL = 80;

enum ItemType : std::int32_t { HEAL_ITEM = 0, ATTACK_ITEM = 1, DEFENSE_ITEM = 2 };

struct Item {
    std::string name;
    std::int32_t type = HEAL_ITEM;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    std::int32_t heal = 0;
    std::int32_t price = 0;
    bool owned = false;  ///< true only in an occupied bag slot
};

struct Monster {
    std::string name;
    Picture art;
    std::int32_t hp = 0;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    std::int32_t exp = 0;
    std::int32_t gold = 0;
};

struct Area {
    std::string name;
    Picture art;
    std::int32_t tier = 0;  ///< carried with the catalogue; no rule reads it yet
};

// The most bytes a hero's name takes in the save file's encoding (GB18030), far more than any
// player types; a longer name, typed or loaded, keeps the whole characters that fit.
inline constexpr std::size_t NAME_BYTES_SAVED = 65536;

struct Hero {
    std::string name;  ///< at most NAME_BYTES_SAVED in the save file's encoding
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
    std::int32_t exp = 0;
    std::int32_t level = 0;
    std::int32_t gold = 0;
    std::int32_t areaIndex = 0;  ///< the area last entered; only the save file keeps it
    std::array<Item, BAG_SLOTS> bag{};
};

// What each level adds; a level-up also refills the hit points to the new ceiling.
struct LevelGains {
    std::int32_t maxHp = 0;
    std::int32_t attack = 0;
    std::int32_t defense = 0;
};

// The whole mutable state of a game. Defined first in game_data.cpp, so it is built before the
// catalogues and destroyed after them.
extern Hero hero;

// Fixed content, built before the program's entry runs and never changed after.
extern const std::array<Monster, 3> monsters;
extern const std::array<Area, 3> areas;
extern const std::array<Item, 3> shopItems;

// The numbers new-hero creation gives; the name is the one typed.
extern const Hero STARTING_HERO;

extern const LevelGains LEVEL_GAINS;

// Experience needed to leave `level`; saturates instead of overflowing for levels a save may hold.
std::int32_t experienceToLevelUp(std::int32_t level);
