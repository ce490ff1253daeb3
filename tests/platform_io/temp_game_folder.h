#pragma once
// A game folder of its own for a test, inside a temporary folder that also holds
// files outside the game folder. The game folder goes back to "." afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/game_path.h"

namespace quarn::testing {

class TempGameFolder {
public:
    TempGameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        outside_ = pattern;
        game_ = outside_ / "game";
        std::filesystem::create_directory(game_);
        setGameFolder(game_.string());
    }
    ~TempGameFolder() {
        setGameFolder(".");
        std::error_code ignored;
        std::filesystem::remove_all(outside_, ignored);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& game() const { return game_; }
    const std::filesystem::path& outside() const { return outside_; }

    // Writes a file below the game folder (host names, '/' separated), with its folders.
    void write(const std::filesystem::path& relative, std::string_view contents) const {
        writeHostFile(game_ / relative, contents);
    }

    static void writeHostFile(const std::filesystem::path& path, std::string_view contents) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

private:
    std::filesystem::path outside_;
    std::filesystem::path game_;
};

}  // namespace quarn::testing
