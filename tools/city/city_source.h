#pragma once
// What the tools play or check: a game folder, or a city file read over the bundled
// game folder, whose pictures fill in those the file leaves out.

#include <string>

#include "core/game_path.h"

namespace quarn::tools {

// The bundled game folder of this build or installation, found beside the running
// program: the build's game/ beside tools/, the installed share/games/quarn beside
// games/, or the program's own folder (the Windows zip). Empty when none holds
// levels/test.ini.
std::string bundledGameFolder(const char* argv0);

// The game folder at a path: the folder itself, or for a regular file the city file
// over the bundled folder. Raises GameError when the city file is refused, and
// std::runtime_error when the path names nothing or there is no bundled folder to
// read a city file over.
GameFolder openGameFolder(const std::string& path, const std::string& bundled);

}  // namespace quarn::tools
