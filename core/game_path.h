#pragma once
// The game names its files in Windows form ("levels\test.ini", "gfx\ft\gesch\xFCtz.bmp"
// in code page 1252). This maps such a name to a file in the game folder on the
// host: backslashes become separators, code page 1252 becomes UTF-8, and where the
// exact name does not exist each component is matched without regard to case. A
// name never leads out of the game folder.

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/text_encoding.h"

namespace quarn {

class ArchiveFolder;  // core/archive_folder.h
struct CityFolder;

// The folder that holds "levels" and "gfx": a directory of the host, an archive held
// in memory (the browser's bundled city), or a city file over the bundled pictures.
// The working directory unless set.
using GameFolder = std::variant<std::string, std::shared_ptr<const ArchiveFolder>,
                                std::shared_ptr<const CityFolder>>;

// A city file read into memory (core/city_file.h): its own files, and where it holds
// no file under "gfx", the picture of the bundled game folder. A city file carries
// only the pictures that differ from the bundled ones.
struct CityFolder {
    std::shared_ptr<const ArchiveFolder> city;
    GameFolder bundled;
};

void setGameFolder(GameFolder folder);
const GameFolder& gameFolder();

// A game path as people see it, in UTF-8 with forward slashes: "levels/test.ini",
// "gfx/ft/geschütz.bmp".
std::string shownGamePath(std::string_view gamePath);

// The host path of an existing file for a game path, or nothing when there is no
// such file, the name would leave the game folder or the folder is held in memory.
std::optional<std::string> resolveGamePath(std::string_view gamePath);

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// Reads a file named by a game path; nothing when it cannot be opened. A file longer
// than maxBytes gives only its first maxBytes + 1 bytes, so that the caller sees it
// is too long without the whole of it ever being in memory.
std::optional<std::string> readGameFile(std::string_view gamePath,
                                        std::size_t maxBytes = kWholeFile);

// The same from a game folder other than the one set.
std::optional<std::string> readGameFileIn(const GameFolder& folder, std::string_view gamePath,
                                          std::size_t maxBytes = kWholeFile);

}  // namespace quarn
