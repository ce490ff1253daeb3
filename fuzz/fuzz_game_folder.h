#pragma once
// A game folder of the fuzzing process's own in the temporary folder, so that the
// game's own file reading runs on the fuzzer's bytes. Removed when the process ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/game_path.h"
#include "level/load_level.h"

namespace quarn::fuzz {

class FuzzGameFolder {
public:
    FuzzGameFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarn-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::filesystem::create_directories(levelFile().parent_path());
    }
    ~FuzzGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzGameFolder(const FuzzGameFolder&) = delete;
    FuzzGameFolder& operator=(const FuzzGameFolder&) = delete;

    std::string path() const { return folder_.string(); }

    // Replaces the level file.
    void writeLevel(std::string_view contents) const {
        std::ofstream(levelFile(), std::ios::binary | std::ios::trunc)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

private:
    std::filesystem::path levelFile() const { return folder_ / shownGamePath(kLevelGamePath); }

    std::filesystem::path folder_;
};

}  // namespace quarn::fuzz
