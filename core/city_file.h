#pragma once
// A city in one file: a zip that holds levels/test.ini and the pictures that differ
// from the bundled art pack, under their game paths; or a whole game folder zipped by
// hand, whose folder that holds levels/test.ini is taken as the game folder. The
// pictures it does not hold come from the bundled game folder.
//
// A city file is outside input. Its directory is checked as a whole before anything
// is inflated, and a hostile file is refused with a GameError naming the entry; a
// damaged entry is a file that cannot be opened, so the game says what it lacks as
// it does for a broken folder. Everything is read into memory; nothing is written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_path.h"
#include "core/picture_load.h"

namespace quarn {

// A game folder uses one level and 470 pictures in a few dozen folders; a zip of it
// made by hand may hold its folders and a few other files too.
inline constexpr std::size_t kMaxCityEntries = 1024;

// No file of a city is longer than the longest picture file the game reads, and all
// together are no more than the pictures of a folder may take once decoded, which
// every picture file needs at least.
inline constexpr uint64_t kMaxCityEntryBytes = kMaxPictureFileBytes;
inline constexpr uint64_t kMaxCityBytes = kFolderPictureBytes;

// Deflate packs at most about 1000 to 1; a picture worth playing packs far less, and
// small files cannot strain the machine whatever their ratio.
inline constexpr uint64_t kZipBombRatio = 100;
inline constexpr uint64_t kZipBombFloorBytes = uint64_t{1} << 20;

// The longest city file read: its files stored unpacked, with room for their headers.
inline constexpr uint64_t kMaxCityFileBytes = kMaxCityBytes + (uint64_t{16} << 20);

// The city of a city file's bytes over the bundled game folder (a host directory or an
// archive), or GameError with the reason it is refused.
std::shared_ptr<const CityFolder> readCityFile(const std::string& zipBytes, GameFolder bundled);

// The city file at a host path (UTF-8); the file error when it cannot be read.
std::shared_ptr<const CityFolder> openCityFile(const std::string& hostPath, GameFolder bundled);

}  // namespace quarn
