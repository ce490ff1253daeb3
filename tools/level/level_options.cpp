/*
 * Declares three subcommands that all write into one LevelOptions. CLI11 fills the bound fields
 * while it parses, and the callback of the chosen subcommand records which command it was. The
 * options object must therefore outlive the parsing, as the lambdas and bindings hold references
 * to it.
 */
#include "tools/level/level_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string_view>

#include "tools/level/city_map.h"

namespace quarn::level_tool {

namespace {

double parseScale(std::string_view text) {
    double scale = 0;
    // The whole text must be the number: "0.5x" stops early and is refused. from_chars also reads
    // "inf" and "nan", which the isfinite test turns away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(scale) ||
        scale <= 0)
        throw CLI::ValidationError("--scale takes a number above 0, not '" + std::string(text) +
                                   "'");
    return scale;
}

void addFolder(CLI::App& command, LevelOptions& options) {
    command
        .add_option("FOLDER", options.folder,
                    "the game folder, holding levels/test.ini and gfx/, or a city file "
                    "(CITY.zip) (default: the current folder)")
        ->type_name("");
}

void addArt(CLI::App& command, LevelOptions& options) {
    command
        .add_option("--art", options.art,
                    "the bundled game folder, whose pictures a city file leaves out "
                    "(default: the one installed or built with the tool)")
        ->type_name("FOLDER");
}

}  // namespace

void addLevelOptions(CLI::App& app, LevelOptions& options) {
    // Exactly one subcommand, which main relies on when it takes the first of those parsed.
    app.require_subcommand(1);
    CLI::App* check =
        app.add_subcommand("check", "Lists every problem of the folder, with its place.");
    addFolder(*check, options);
    addArt(*check, options);
    check->callback([&options] { options.command = Command::Check; });

    CLI::App* map =
        app.add_subcommand("map", "Draws the city from straight above into a PNG file.");
    addFolder(*map, options);
    addArt(*map, options);
    map->add_option("--out", options.out, "the PNG file to write")
        ->type_name("FILE.png")
        ->required();
    // Read as text and converted here, so that a bad number fails with parseScale's own words;
    // ValidationError is a ParseError, which readCommandLine reports with the usage.
    map->add_option_function<std::string>(
           "--scale", [&options](const std::string& text) { options.scale = parseScale(text); },
           "pixels per world unit (default: the longest side " +
               std::to_string(kDefaultLongestSide) + " pixels)")
        ->type_name("S");
    map->callback([&options] { options.command = Command::Map; });

    CLI::App* pack = app.add_subcommand(
        "pack",
        "Packs a game folder into a city file: its level, and the pictures that differ "
        "from the bundled ones.");
    // Declared apart from addFolder because pack takes only a folder, not a city file.
    pack->add_option("FOLDER", options.folder, "the game folder (default: the current folder)")
        ->type_name("");
    addArt(*pack, options);
    pack->add_option("-o,--out", options.out, "the city file to write")
        ->type_name("CITY.zip")
        ->required();
    pack->callback([&options] { options.command = Command::Pack; });
}

}  // namespace quarn::level_tool
