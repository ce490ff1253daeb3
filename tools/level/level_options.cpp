#include "tools/level/level_options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace quarn::level_tool {

namespace {

double parseScale(std::string_view text) {
    double scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(scale) ||
        scale <= 0)
        throw std::invalid_argument("--scale takes a number above 0, not '" + std::string(text) +
                                    "'");
    return scale;
}

}  // namespace

LevelOptions parseLevelOptions(int argc, const char* const argv[]) {
    if (argc < 2) throw std::invalid_argument("no command");
    LevelOptions options;
    const std::string_view command = argv[1];
    if (command == "check")
        options.command = Command::Check;
    else if (command == "map")
        options.command = Command::Map;
    else
        throw std::invalid_argument("unknown command '" + std::string(command) + "'");

    bool folderGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool mapOption = argument == "--out" || argument == "--scale";
        if (mapOption && options.command == Command::Map) {
            if (i + 1 >= argc)
                throw std::invalid_argument(std::string(argument) + " needs a value");
            const std::string_view value = argv[++i];
            if (argument == "--out")
                options.out = value;
            else
                options.scale = parseScale(value);
        } else if (!argument.starts_with("--") && !folderGiven) {
            options.folder = argument;
            folderGiven = true;
        } else {
            throw std::invalid_argument("unexpected '" + std::string(argument) + "'");
        }
    }
    if (options.command == Command::Map && options.out.empty())
        throw std::invalid_argument("map needs --out FILE.png");
    return options;
}

}  // namespace quarn::level_tool
