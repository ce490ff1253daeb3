#pragma once
// Reads the level file into a level: the game's own, or a checker's or an editor's.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "form/level.h"
#include "level/profile_file.h"

namespace quarn {

// The level file, in the game folder.
inline constexpr std::string_view kLevelGamePath = "levels\\test.ini";

// Reads the game folder's level file into game.level. Raises the conversion error of
// the first value that fails; values stored before it stay, everything after it
// stays 0.
void loadLevel();

// A value that does not convert, or a count past its table's capacity, with the
// error text the game stops with.
struct LevelReadProblem {
    std::string_view section;
    std::string key;  // as the reader looks it up: "anz", "xu3"
    std::string message;
};
using LevelProblemReport = std::function<void(const LevelReadProblem&)>;

// Reads a level as loadLevel does, into a level that is all zero. With a report, every problem is
// reported and reading goes on instead: a value that fails is stored as 0, and a
// count past its table's capacity reads the table up to its capacity.
void readLevel(const ProfileFile& profile, Level& level, const LevelProblemReport& report = {});

}  // namespace quarn
