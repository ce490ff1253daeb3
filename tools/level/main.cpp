// quarn-level: for people who make cities. Reads a game folder as the game does,
// with the game's own catalogue, picture checks, reader and conversions.
//   quarn-level check [FOLDER]                          every problem, with its place
//   quarn-level map [FOLDER] --out FILE.png [--scale S]  the city from straight above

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
#include "tools/command_line/command_line.h"
#include "tools/level/city_map.h"
#include "tools/level/level_options.h"
#include "tools/png/png_encoder.h"

namespace {

using namespace quarn;
using namespace quarn::level_tool;

constexpr int kProblems = 1;

int check() {
    const CheckedFolder city = checkGameFolder();
    for (const FolderProblem& problem : city.problems) std::printf("%s\n", problem.text().c_str());
    std::printf("%s\n", problemCountText(city.problems.size()).c_str());
    return city.problems.empty() ? 0 : kProblems;
}

std::string pngOf(const CityMap& map) {
    std::vector<uint8_t> rgb;
    rgb.reserve(map.pixels.size() * 3);
    for (const Pixel pixel : map.pixels) {
        const Rgb888 c = widen565(pixel);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
    return png::encodePng(map.width, map.height, png::PixelFormat::Rgb, rgb);
}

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
    if (!file.flush()) {
        std::fprintf(stderr, "quarn-level: cannot write %s\n", options.out.c_str());
        return tools::kUsageError;
    }
    std::printf("%s: %d×%d pixels at scale %g\n", options.out.c_str(), map.width, map.height,
                map.scale);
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
    std::error_code error;
    std::filesystem::directory_iterator(options.folder, error);  // opens it, or says why not
    if (error)
        return tools::reportUsageError(
            command, "cannot read the folder " + options.folder + ": " + error.message());
    readRegionalSettings();
    installPictureDecoder(decodeBmpWithSdl);
    setGameFolder(options.folder);
    return options.command == Command::Check ? check() : map(command, options);
}
