// quarn-artgen: writes the bundled game folder, pictures and level, made by code.
//   quarn-artgen --out DIR           the demo city
//   quarn-artgen --stress --out DIR  a full-capacity city for benchmarks

#include <exception>
#include <iostream>
#include <string_view>

#include "tools/artgen/city_layout.h"
#include "tools/artgen/game_folder.h"

int main(int argc, char** argv) {
    using namespace quarn::artgen;
    bool stress = false;
    std::string_view folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--stress") {
            stress = true;
        } else if (argument == "--out" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            folder = {};
            break;
        }
    }
    if (folder.empty()) {
        std::cerr << "usage: quarn-artgen [--stress] --out DIR\n";
        return 2;
    }
    try {
        const WriteSummary summary =
            writeGameFolder(std::filesystem::path(folder), stress ? stressCity() : demoCity());
        std::cout << "quarn-artgen: " << summary.filesWritten << " of " << summary.filesChecked
                  << " files changed in " << folder << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quarn-artgen: " << error.what() << '\n';
        return 1;
    }
}
