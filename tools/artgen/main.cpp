// quarn-artgen: writes the bundled game folder, pictures and level, made by code.
//   quarn-artgen --out DIR           the demo city
//   quarn-artgen --stress --out DIR  a full-capacity city for benchmarks
//   quarn-artgen --icons DIR         the game's icon, DIR/<N>x<N>/apps/quarn.png
//   quarn-artgen --web-icons DIR     the web app's icons, DIR/icon-<N>.png
//   quarn-artgen --windows-icon DIR  the programs' icon for Windows, DIR/quarn.ico
//   quarn-artgen --window-icon DIR   the window's icon for the game, DIR/quarn_window_icon.h

#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <string_view>

#include "tools/artgen/city_layout.h"
#include "tools/artgen/game_folder.h"
#include "tools/artgen/tank_icon.h"
#include "tools/artgen/windows_icon.h"

namespace {

using namespace quarn::artgen;

enum class Output { City, Icons, WebIcons, WindowsIcon, WindowIcon };

struct OutputOption {
    std::string_view name;
    Output output;
};
constexpr OutputOption kOutputs[] = {{"--out", Output::City},
                                     {"--icons", Output::Icons},
                                     {"--web-icons", Output::WebIcons},
                                     {"--windows-icon", Output::WindowsIcon},
                                     {"--window-icon", Output::WindowIcon}};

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
        case Output::City:
            break;
    }
    return writeGameFolder(folder, stress ? stressCity() : demoCity());
}

}  // namespace

int main(int argc, char** argv) {
    bool stress = false;
    Output output = Output::City;
    std::string_view folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--stress") {
            stress = true;
            continue;
        }
        const auto option = std::find_if(std::begin(kOutputs), std::end(kOutputs),
                                         [&](const OutputOption& o) { return o.name == argument; });
        if (option != std::end(kOutputs) && i + 1 < argc) {
            output = option->output;
            folder = argv[++i];
        } else {
            folder = {};
            break;
        }
    }
    if (folder.empty() || (output != Output::City && stress)) {
        std::cerr << "usage: quarn-artgen [--stress] --out DIR | --icons DIR | --web-icons DIR |\n"
                     "       --windows-icon DIR | --window-icon DIR\n";
        return 2;
    }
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
