#pragma once
// The level checker's command line.

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace quarn::level_tool {

enum class Command { Check, Map, Pack };

struct LevelOptions {
    Command command = Command::Check;
    std::string folder = ".";     // the game folder, holding levels and gfx, or a city file
    std::string out;              // map: the PNG file to write; pack: the city file
    std::string art;              // the bundled game folder; empty: the one beside the tool
    std::optional<double> scale;  // map: pixels per world unit; nothing: fit 4096
};

// Declares the commands check, map and pack and their options on app, bound to options;
// one of the commands must be given. A value the tool cannot take fails the reading
// of the command line with the reason.
void addLevelOptions(CLI::App& app, LevelOptions& options);

}  // namespace quarn::level_tool
