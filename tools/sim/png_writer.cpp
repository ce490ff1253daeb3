/*
 * Widens the surface's 16-bit pixels to RGB bytes, row by row from the top as encodePng expects,
 * and writes the resulting PNG to a file.
 */
#include "tools/sim/png_writer.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/png/png_encoder.h"

namespace quarn::sim {

void writeSurfacePng(const BackSurface& surface, const std::string& path) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight * 3);
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const Rgb888 c = widen565(surface.pixel(x, y));
            pixels.insert(pixels.end(), {c.r, c.g, c.b});
        }
    }
    const std::string bytes =
        png::encodePng(kSurfaceWidth, kSurfaceHeight, png::PixelFormat::Rgb, pixels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only then still shows in the test
    // below.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace quarn::sim
