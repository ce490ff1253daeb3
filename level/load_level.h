#pragma once
// Reads the level file into the game's ground colour, counts and level tables.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "form/game_state.h"
#include "level/profile_file.h"

namespace quarn {

// The level file, in the game folder.
inline constexpr std::string_view kLevelGamePath = "levels\\test.ini";

// Raises the conversion error of the first value that fails; values stored before
// it stay, everything after it stays 0.
void loadLevel();

// Where a level is read to: the game's own values and tables, or a checker's.
struct LevelTarget {
    int32_t& GF;
    int32_t& anz;
    int32_t& fnz;
    FloorTiles& floorTiles;
    Buildings& buildings;
};

// A value that does not convert, or a count past its table's capacity, with the
// error text the game stops with.
struct LevelReadProblem {
    std::string_view section;
    std::string key;  // as the reader looks it up: "anz", "xu3"
    std::string message;
};
using LevelProblemReport = std::function<void(const LevelReadProblem&)>;

// Reads a level into the target as loadLevel does. With a report, every problem is
// reported and reading goes on instead: a value that fails is stored as 0, and a
// count past its table's capacity reads the table up to its capacity.
void readLevel(const ProfileFile& profile, const LevelTarget& target,
               const LevelProblemReport& report = {});

}  // namespace quarn
