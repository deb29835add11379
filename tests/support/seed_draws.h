/*
 * Parses the seed table, read whole from the tests' directory, into one row per line, in file
 * order.
 */
#pragma once

#include "support/files.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// tests/support/seed_draws.tsv: the monsters a run meets first, by its seed, for every build.
struct SeedDraws {
    std::uint32_t seed = 0;
    std::vector<std::string> monstersMet;
};

inline std::vector<SeedDraws> seedDrawsTable() {
    std::istringstream table(readWholeFile(TALVEN_TESTS_DIR "/support/seed_draws.tsv"));
    std::vector<SeedDraws> rows;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream fields(line);
        SeedDraws row;
        fields >> row.seed;
        // Fields split at whitespace: "7 a b" gives seed 7 with names a and b, so a name cannot
        // hold a space.
        for (std::string name; fields >> name;) row.monstersMet.push_back(name);
        rows.push_back(row);
    }
    return rows;
}
