#pragma once
// A game folder of its own for a test: a folder "game" in a fresh temporary folder,
// which also holds files outside the game folder. It is the game folder while it
// lives; afterwards the game folder goes back to "." and everything is removed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/game_path.h"

namespace quarn::testing {

class TempGameFolder {
public:
    TempGameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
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

    // Writes the file the game names the Windows way ('\' separated, code page 1252).
    void writeGameFile(std::string_view gamePath, std::string_view contents) const {
        writeHostFile(hostPath(gamePath), contents);
    }

    void removeGameFile(std::string_view gamePath) const {
        std::filesystem::remove(hostPath(gamePath));
    }

    // The host file in the game folder for a game path.
    std::filesystem::path hostPath(std::string_view gamePath) const {
        std::string relative = cp1252ToUtf8(gamePath);
        for (char& c : relative)
            if (c == '\\') c = '/';
        return game_ / relative;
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
