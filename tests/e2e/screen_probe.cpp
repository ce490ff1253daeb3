// Reads X window dumps (xwd) of the game's screen for the end-to-end test:
//   screen_probe count FILE x0 y0 x1 y1 RRGGBB   pixels of that colour in the region
//   screen_probe colours FILE x0 y0 x1 y1        distinct colours in the region
//   screen_probe diff FILE FILE x0 y0 x1 y1      pixels that differ in the region
//   screen_probe pixel FILE x y                  the colour at (x, y) as RRGGBB
//   screen_probe grey FILE FACTOR OUT.pgm        the screen in grey, FACTOR times as
//                                                large, for text recognition
// Regions are x0 <= x < x1, y0 <= y < y1.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "compare/xwd_file.h"

namespace {

using quarn::testing::readXwd;
using quarn::testing::Screenshot;

uint32_t number(const char* text) {
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
}

int usage() {
    std::fprintf(stderr,
                 "usage: screen_probe count FILE x0 y0 x1 y1 RRGGBB | colours FILE x0 y0 x1 y1 |"
                 " diff FILE FILE x0 y0 x1 y1 | pixel FILE x y | grey FILE FACTOR OUT.pgm\n");
    return 2;
}

// Enlarged by repeating pixels: small screen text reads better to tesseract.
void writeGrey(const Screenshot& shot, uint32_t factor, const char* path) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << shot.width * factor << ' ' << shot.height * factor << "\n255\n";
    std::string row;
    for (uint32_t y = 0; y < shot.height; ++y) {
        row.clear();
        for (uint32_t x = 0; x < shot.width; ++x) {
            const uint32_t rgb = shot.at(x, y);
            const auto grey =
                static_cast<char>(((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3);
            row.append(factor, grey);
        }
        for (uint32_t i = 0; i < factor; ++i) out << row;
    }
    if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    try {
        const Screenshot shot = readXwd(argv[2]);
        if (command == "grey" && argc == 5) {
            writeGrey(shot, number(argv[3]), argv[4]);
            return 0;
        }
        if (command == "pixel" && argc == 5) {
            std::printf("%06x\n", shot.at(number(argv[3]), number(argv[4])));
            return 0;
        }
        const bool diff = command == "diff";
        if (argc < (diff ? 8 : 7)) return usage();
        const Screenshot other = diff ? readXwd(argv[3]) : Screenshot{};
        char** region = argv + (diff ? 4 : 3);
        const uint32_t x0 = number(region[0]), y0 = number(region[1]), x1 = number(region[2]),
                       y1 = number(region[3]);
        uint64_t count = 0;
        std::set<uint32_t> seen;
        const uint32_t wanted = command == "count" && argc == 8
                                    ? static_cast<uint32_t>(std::strtoul(argv[7], nullptr, 16))
                                    : 0;
        for (uint32_t y = y0; y < y1; ++y) {
            for (uint32_t x = x0; x < x1; ++x) {
                if (diff)
                    count += shot.at(x, y) != other.at(x, y);
                else if (command == "count")
                    count += shot.at(x, y) == wanted;
                else
                    seen.insert(shot.at(x, y));
            }
        }
        if (command == "colours")
            count = seen.size();
        else if (command != "count" && command != "diff")
            return usage();
        std::printf("%llu\n", static_cast<unsigned long long>(count));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screen_probe: %s\n", error.what());
        return 1;
    }
}
