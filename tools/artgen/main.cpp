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

int main(int argc, char** argv) {
    using namespace quarn::artgen;
    enum class Output { City, Icons, WebIcons };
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
        const std::filesystem::path path(folder);
        const WriteSummary summary =
            output == Output::Icons      ? writeFiles(path, tankIcons())
            : output == Output::WebIcons ? writeFiles(path, webAppIcons())
                                         : writeGameFolder(path, stress ? stressCity() : demoCity());
        std::cout << "quarn-artgen: " << summary.filesWritten << " of " << summary.filesChecked
                  << " files changed in " << folder << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quarn-artgen: " << error.what() << '\n';
        return 1;
    }
}
