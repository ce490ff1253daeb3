// quarn-artgen: writes the bundled game folder, pictures and level, made by code.
//   quarn-artgen --out DIR           the demo city
//   quarn-artgen --stress --out DIR  a full-capacity city for benchmarks
//   quarn-artgen --icons DIR         the game's icon, DIR/<N>x<N>/apps/quarn.png
//   quarn-artgen --web-icons DIR     the web app's icons, DIR/icon-<N>.png

#include <exception>
#include <iostream>
#include <string_view>

#include "tools/artgen/city_layout.h"
#include "tools/artgen/game_folder.h"
#include "tools/artgen/tank_icon.h"

namespace {

using namespace quarn::artgen;

enum class Output { City, Icons, WebIcons };

WriteSummary writeOutput(Output output, const std::filesystem::path& folder, bool stress) {
    switch (output) {
        case Output::Icons:
            return writeFiles(folder, tankIcons());
        case Output::WebIcons:
            return writeFiles(folder, webAppIcons());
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
        } else if ((argument == "--out" || argument == "--icons" || argument == "--web-icons") &&
                   i + 1 < argc) {
            output = argument == "--icons"       ? Output::Icons
                     : argument == "--web-icons" ? Output::WebIcons
                                                 : Output::City;
            folder = argv[++i];
        } else {
            folder = {};
            break;
        }
    }
    if (folder.empty() || (output != Output::City && stress)) {
        std::cerr << "usage: quarn-artgen [--stress] --out DIR | --icons DIR | --web-icons DIR\n";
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
