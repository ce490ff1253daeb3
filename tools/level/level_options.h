#pragma once
// The level checker's command line.

#include <optional>
#include <string>

namespace quarn::level_tool {

inline constexpr const char* kUsage =
    "usage: quarn-level check [FOLDER]\n"
    "       quarn-level map [FOLDER] --out FILE.png [--scale S]";

enum class Command { Check, Map };

struct LevelOptions {
    Command command = Command::Check;
    std::string folder = ".";     // the game folder, holding levels and gfx
    std::string out;              // map: the PNG file to write
    std::optional<double> scale;  // map: pixels per world unit; nothing: fit 4096
};

// Throws std::invalid_argument with the reason for anything it cannot take.
LevelOptions parseLevelOptions(int argc, const char* const argv[]);

}  // namespace quarn::level_tool
