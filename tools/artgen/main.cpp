// quarn-artgen: writes the bundled game folder, pictures and level, made by code, a
// full-capacity city for benchmarks, the game's icons and the readout's face (kOutputs
// below; --help).

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>

#include "tools/artgen/city_layout.h"
#include "tools/artgen/game_folder.h"
#include "tools/artgen/readout_face.h"
#include "tools/artgen/tank_icon.h"
#include "tools/artgen/windows_icon.h"
#include "tools/command_line/command_line.h"

namespace {

using namespace quarn::artgen;

// Each value has one row in kOutputs, which ties it to an option, and one case in writeOutput.
enum class Output { City, Icons, WebIcons, WindowsIcon, WindowIcon, ReadoutFace };

struct OutputOption {
    const char* name;
    Output output;
    const char* help;
};
// main registers its options from this table, so a new output needs a row here as well as its case
// below.
constexpr OutputOption kOutputs[] = {
    {"--out", Output::City, "the game folder: pictures and level"},
    {"--icons", Output::Icons, "the game's icon, DIR/<N>x<N>/apps/quarn.png"},
    {"--web-icons", Output::WebIcons, "the web app's icons, DIR/icon-<N>.png"},
    {"--windows-icon", Output::WindowsIcon, "the programs' icon for Windows, DIR/quarn.ico"},
    {"--window-icon", Output::WindowIcon,
     "the window's icon for the game, DIR/quarn_window_icon.h"},
    {"--readout-face", Output::ReadoutFace,
     "the readout's face for the game, DIR/quarn_readout_face.h"}};

// Only the city depends on stress. The switch has no default, so a compiler can warn when a new
// output lacks a case; City leaves the switch and is handled by the final return.
WriteSummary writeOutput(Output output, const std::filesystem::path& folder, bool stress) {
    switch (output) {
        case Output::Icons:
            return writeFiles(folder, tankIcons());
        case Output::WebIcons:
            return writeFiles(folder, webAppIcons());
        case Output::WindowsIcon:
            return writeFiles(folder, {windowsTankIcon()});
        case Output::WindowIcon:
            return writeFiles(folder, {windowIconHeader()});
        case Output::ReadoutFace:
            return writeFiles(folder, {readoutFaceHeader()});
        case Output::City:
            break;
    }
    return writeGameFolder(folder, stress ? stressCity() : demoCity());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine(
        "Writes the bundled game folder, pictures and level, made by code, "
        "the game's icons or the readout's face.",
        "quarn-artgen");
    quarn::tools::setUpCommandLine(commandLine);
    // Only a starting value: the group below demands an option, and that option's callback sets
    // both output and folder.
    Output output = Output::City;
    std::string folder;
    CLI::Option_group* outputs = commandLine.add_option_group("Outputs", "what to write");
    // Exactly one output per run, because there is a single output and a single folder to hold the
    // choice.
    outputs->require_option(1);
    CLI::Option* city = nullptr;
    for (const OutputOption& option : kOutputs) {
        CLI::Option* added = outputs->add_option_function<std::string>(
            option.name,
            [&output, &folder, &option](const std::string& value) {
                output = option.output;
                folder = value;
            },
            option.help);
        added->type_name("DIR");
        // Kept for --stress below, which may only be given together with --out; the table must
        // therefore retain its City row.
        if (option.output == Output::City) city = added;
    }
    bool stress = false;
    commandLine.add_flag("--stress", stress, "with --out: a full-capacity city for benchmarks")
        ->needs(city);
    // A value here is the exit code of a run that ends before anything is written.
    if (const std::optional<int> done = quarn::tools::readCommandLine(commandLine, argc, argv))
        return *done;
    // Failures while making or writing the files end in one message and exit code 1. Files
    // finished before the failure stay, and a repeated run skips those that already match.
    try {
        const WriteSummary summary = writeOutput(output, std::filesystem::path(folder), stress);
        std::cout << "quarn-artgen: " << summary.filesWritten << " of " << summary.filesChecked
                  << " files changed in " << folder << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quarn-artgen: " << error.what() << '\n';
        return 1;
    }
}
