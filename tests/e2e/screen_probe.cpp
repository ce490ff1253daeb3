// Reads X window dumps (xwd) of the game's screen for the end-to-end test:
//   screen_probe count FILE x0 y0 x1 y1 RRGGBB   pixels of that colour in the region
//   screen_probe colours FILE x0 y0 x1 y1        distinct colours in the region
//   screen_probe diff FILE FILE x0 y0 x1 y1      pixels that differ in the region
//   screen_probe pixel FILE x y                  the colour at (x, y) as RRGGBB
// Regions are x0 <= x < x1, y0 <= y < y1.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Screenshot {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB

    uint32_t at(uint32_t x, uint32_t y) const { return rgb.at(static_cast<size_t>(y) * width + x); }
};

uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    if (offset + 4 > bytes.size()) throw std::runtime_error("truncated xwd file");
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

uint32_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const uint32_t maximum = mask >> std::countr_zero(mask);
    return value * 255 / maximum;
}

Screenshot readXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto field = [&](int index) { return bigEndian32(bytes, static_cast<size_t>(index) * 4); };
    const uint32_t headerSize = field(0), format = field(2), bitsPerPixel = field(11);
    if (field(1) != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24))
        throw std::runtime_error("unsupported xwd file " + path);
    Screenshot shot;
    shot.width = field(4);
    shot.height = field(5);
    const bool lsbFirst = field(7) == 0;
    const uint32_t bytesPerLine = field(12), redMask = field(14), greenMask = field(15),
                   blueMask = field(16), colours = field(19);
    const size_t pixelsStart = headerSize + static_cast<size_t>(colours) * 12;
    if (pixelsStart + static_cast<size_t>(bytesPerLine) * shot.height > bytes.size())
        throw std::runtime_error("truncated xwd file " + path);
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    shot.rgb.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (uint32_t y = 0; y < shot.height; ++y) {
        for (uint32_t x = 0; x < shot.width; ++x) {
            const uint8_t* p = &bytes[pixelsStart + y * bytesPerLine + x * bytesPerPixel];
            uint32_t pixel = 0;
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                pixel |= uint32_t{p[b]} << (lsbFirst ? 8 * b : 8 * (bytesPerPixel - 1 - b));
            shot.rgb.push_back(channel(pixel, redMask) << 16 | channel(pixel, greenMask) << 8 |
                               channel(pixel, blueMask));
        }
    }
    return shot;
}

uint32_t number(const char* text) { return static_cast<uint32_t>(std::strtoul(text, nullptr, 0)); }

int usage() {
    std::fprintf(stderr,
                 "usage: screen_probe count FILE x0 y0 x1 y1 RRGGBB | colours FILE x0 y0 x1 y1 |"
                 " diff FILE FILE x0 y0 x1 y1 | pixel FILE x y\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    try {
        const Screenshot shot = readXwd(argv[2]);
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
        if (command == "colours") count = seen.size();
        else if (command != "count" && command != "diff") return usage();
        std::printf("%llu\n", static_cast<unsigned long long>(count));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screen_probe: %s\n", error.what());
        return 1;
    }
}
