// quarn-level: for people who make cities. Reads a game folder as the game does,
// with the game's own catalogue, picture checks, reader and conversions.
//   quarn-level check [FOLDER|CITY.zip]                          every problem, with its place
//   quarn-level map [FOLDER|CITY.zip] --out FILE.png [--scale S]  the city from straight above
//   quarn-level pack [FOLDER] -o CITY.zip                         the city in one file
// A city file is read over the bundled game folder (--art).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checker/level_check.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "core/regional_settings.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "tools/city/city_source.h"
#include "tools/command_line/command_line.h"
#include "tools/level/city_map.h"
#include "tools/level/city_pack.h"
#include "tools/level/level_options.h"
#include "tools/png/png_encoder.h"

namespace {

using namespace quarn;
using namespace quarn::level_tool;

// The exit status when the check found problems, kept apart from kUsageError, which says that the
// work could not be done.
constexpr int kProblems = 1;

// Works on the folder main has set with setGameFolder, as checkGameFolder takes no path. The count
// is printed even when there are no problems.
int check() {
    const CheckedFolder city = checkGameFolder();
    for (const FolderProblem& problem : city.problems) std::printf("%s\n", problem.text().c_str());
    std::printf("%s\n", problemCountText(city.problems.size()).c_str());
    return city.problems.empty() ? 0 : kProblems;
}

// Each 16-bit pixel is widened to three bytes, so a map of 100 by 50 pixels hands 15000 bytes to
// the encoder.
std::string pngOf(const CityMap& map) {
    std::vector<uint8_t> rgb;
    rgb.reserve(map.pixels.size() * 3);
    for (const Pixel pixel : map.pixels) {
        const Rgb888 c = widen565(pixel);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return png::encodePng(map.width, map.height, png::PixelFormat::Rgb, rgb);
}

// Problems in the city do not change the exit status here: the map is drawn all the same, with
// boxes for the buildings whose pictures are missing. commandLine is the map subcommand, so that a
// refused scale prints that command's usage.
int map(const CLI::App& commandLine, const LevelOptions& options) {
    const CheckedFolder city = checkGameFolder();
    CityMap map;
    try {
        map = drawCityMap(city, options.scale);
    } catch (const std::invalid_argument& error) {
        return tools::reportUsageError(commandLine, error.what());
    }
    const std::string bytes = pngOf(map);
    std::ofstream file(options.out, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One test covers every step: a stream that failed to open or to write stays failed, and the
    // flush brings out errors that buffering had held back, such as a full disk.
    if (!file.flush()) {
        std::fprintf(stderr, "quarn-level: cannot write %s\n", options.out.c_str());
        return tools::kUsageError;
    }
    std::printf("%s: %d×%d pixels at scale %g\n", options.out.c_str(), map.width, map.height,
                map.scale);
    return 0;
}

int pack(const LevelOptions& options) {
    // Without the bundled pictures there is nothing to tell the city's own from. The throw is
    // caught in main and ends with kUsageError.
    if (options.art.empty())
        throw std::runtime_error(
            "no bundled game folder beside the program to compare with; "
            "name one with --art");
    const PackedCity packed = packCity(options.folder, options.art, options.out);
    for (const std::string& picture : packed.missing)
        std::printf("%s: not in %s; the city file takes the bundled picture\n", picture.c_str(),
                    options.folder.c_str());
    std::printf("%s: the level and %zu pictures of its own\n", options.out.c_str(),
                packed.pictures);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Checks a Quarn city and draws its map, reading the game folder as the game does.\n"
        "Exit status: 0 no problems (map: written), 1 problems, 2 usage or unreadable folder.",
        "quarn-level");
    tools::setUpCommandLine(commandLine);
    LevelOptions options;
    addLevelOptions(commandLine, options);
    if (const std::optional<int> done = tools::readCommandLine(commandLine, argc, argv))
        return *done;
    const CLI::App& command = *commandLine.get_subcommands().front();
    // Looked for only after the parsing, so that a folder named with --art wins. The result may
    // still be empty, which matters only to pack and to city files.
    if (options.art.empty()) options.art = tools::bundledGameFolder(argv[0]);
    std::error_code error;
    // With an error code a path that does not exist gives false instead of an exception, and the
    // folder test below then reports it.
    const bool cityFile = std::filesystem::is_regular_file(options.folder, error);
    // For pack a city file goes through the folder test too, and is refused there because it
    // cannot be opened as a directory.
    if (!cityFile || options.command == Command::Pack) {
        std::filesystem::directory_iterator(options.folder, error);  // opens it, or says why not
        if (error)
            return tools::reportUsageError(
                command, "cannot read the folder " + options.folder + ": " + error.message());
    }
    try {
        // Returns before the settings and the decoder are set up: packing compares the files'
        // contents and decodes no picture.
        if (options.command == Command::Pack) return pack(options);
        setGameFolder(tools::openGameFolder(options.folder, options.art));
    } catch (const std::runtime_error& refused) {  // GameError too: a refused city file
        std::fprintf(stderr, "quarn-level: %s\n", refused.what());
        return tools::kUsageError;
    }
    // The settings and the decoder are in place before check or map runs, since both begin by
    // reading the whole folder through checkGameFolder.
    readRegionalSettings();
    installPictureDecoder(decodeBmpWithSdl);
    return options.command == Command::Check ? check() : map(command, options);
}
