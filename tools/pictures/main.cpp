// quarn-pictures: decodes every picture of a game folder ahead of time into one
// container of prepared pictures (core/prepared_pictures.h), so that the browser
// version starts its bundled city without decoding a BMP file. Every file whose BMP
// header the game accepts and that the desktop's decoder reads is prepared, once for
// each distinct content; a file that does not decode is left to the home's decoder,
// which reports it as it would without the container.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "core/picture_load.h"
#include "core/prepared_pictures.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "tools/command_line/command_line.h"

namespace {

using namespace quarn;
namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Decodes every picture of a game folder ahead of time into one container "
        "of prepared pictures, for the browser version.",
        "quarn-pictures");
    tools::setUpCommandLine(commandLine);
    std::string gameFolder, containerFile;
    commandLine.add_option("GAME_FOLDER", gameFolder, "the game folder whose pictures to decode")
        ->type_name("")
        ->required();
    commandLine.add_option("CONTAINER", containerFile, "the container to write")
        ->type_name("")
        ->required();
    if (const std::optional<int> done = tools::readCommandLine(commandLine, argc, argv))
        return *done;
    installPictureDecoder(decodeBmpWithSdl);
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(gameFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->file_size() <= kMaxPictureFileBytes)
            files.push_back(it->path());
    }
    if (error) {
        std::fprintf(stderr, "quarn-pictures: %s: %s\n", gameFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());  // the same container from the same folder

    std::vector<PreparedPicture> pictures;
    std::set<std::pair<uint32_t, uint64_t>> seen;
    PictureBudget budget;
    for (const fs::path& path : files) {
        const std::vector<uint8_t> bytes = readFile(path);
        const auto key = std::make_pair(static_cast<uint32_t>(bytes.size()),
                                        bmpFileHash(bytes.data(), bytes.size()));
        if (seen.count(key) != 0) continue;
        try {
            Picture picture = decodeBmp(bytes.data(), bytes.size(), budget);
            pictures.push_back({key.first, key.second, std::move(picture)});
            seen.insert(key);
        } catch (const GameError&) {
            // not a picture the game can use: the home's decoder says why
        }
    }

    const std::vector<uint8_t> container = writePreparedPictures(pictures);
    std::ofstream out(containerFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(container.data()),
              static_cast<std::streamsize>(container.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "quarn-pictures: cannot write %s\n", containerFile.c_str());
        return 1;
    }
    std::printf("%zu pictures, %zu bytes\n", pictures.size(), container.size());
    return 0;
}
