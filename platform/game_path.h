#pragma once
// The game names its files in Windows form ("levels\test.ini", "gfx\ft\gesch\xFCtz.bmp"
// in code page 1252). This maps such a name to a file in the game folder on the
// host: backslashes become separators, code page 1252 becomes UTF-8, and where the
// exact name does not exist each component is matched without regard to case. A
// name never leads out of the game folder.

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// The folder that holds "levels" and "gfx"; the working directory unless set.
void setGameFolder(const std::string& hostDirectory);
const std::string& gameFolder();

std::string cp1252ToUtf8(std::string_view text);

// The host path of an existing file for a game path, or nothing when there is no
// such file or the name would leave the game folder.
std::optional<std::string> resolveGamePath(std::string_view gamePath);

// Reads a whole file named by a game path; nothing when it cannot be opened.
std::optional<std::string> readGameFile(std::string_view gamePath);

}  // namespace quarn
