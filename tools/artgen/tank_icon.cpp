/*
 * Renders the tank at a requested size by laying the turret over the hull and averaging 8 x 8
 * samples per icon pixel, then packs the result as PNG files or as C++ source text. All outputs go
 * through the one pixel function, so they show the same picture. Scale and offset are settled once
 * per size; each sample is then mapped back from the icon to a tank pixel.
 */
#include "tools/artgen/tank_icon.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/artgen/tank_art.h"
#include "tools/png/png_encoder.h"

namespace quarn::artgen {

namespace {

// Subsamples per icon pixel along each axis: exact for whole enlargements, a
// smooth average for reductions.
constexpr int32_t kSubsamples = 8;
// The part of the icon's height the tank fills at most.
constexpr double kFill = 0.95;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // colour premultiplied by coverage
};

// The hull with the turret on top; the white the game leaves out is transparent.
Rgba tankPixel(const Raster& hull, const Raster& turret, int32_t x, int32_t y) {
    // The turret hides the hull wherever it has ink; only where both are background does the
    // sample stay empty.
    Rgb colour = turret.at(x, y);
    if (colour == kTransparentWhite) colour = hull.at(x, y);
    if (colour == kTransparentWhite) return {};
    return {double(colour.r), double(colour.g), double(colour.b), 1.0};
}

uint8_t toByte(double value) {
    // Rounds to nearest. The value must lie within 0 to 255, as averages of byte colours do.
    return static_cast<uint8_t>(std::lround(value));
}

}  // namespace

std::vector<uint8_t> tankIconPixels(int32_t size) {
    if (size <= 0) throw std::invalid_argument("an icon needs a positive size");
    const Raster hull = hullPicture(1);
    const Raster turret = turretPicture();
    const double fit = size * kFill / kTankHeight;
    // Size 128 gives a fit of about 2.38, so scale 2; size 48 gives about 0.89, which is kept as
    // it is.
    const double scale = fit >= 1.0 ? std::floor(fit) : fit;
    // Whole offsets keep the edges of enlarged tank pixels on icon pixel edges. At size 64 the
    // tank starts at column 13 and row 6.
    const double left = std::floor((size - kTankWidth * scale) / 2);
    const double top = std::floor((size - kTankHeight * scale) / 2);

    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            Rgba sum;
            for (int32_t sy = 0; sy < kSubsamples; ++sy) {
                for (int32_t sx = 0; sx < kSubsamples; ++sx) {
                    // Samples sit at the centres of the 8 x 8 cells: the first is 1/16 into the
                    // pixel, the last 15/16.
                    const double u = (x + (sx + 0.5) / kSubsamples - left) / scale;
                    const double v = (y + (sy + 0.5) / kSubsamples - top) / scale;
                    // Samples beside the tank add nothing, yet still count in the coverage. The
                    // test comes before the cast, which would turn -0.5 into column 0.
                    if (u < 0 || v < 0 || u >= kTankWidth || v >= kTankHeight) continue;
                    const Rgba p =
                        tankPixel(hull, turret, static_cast<int32_t>(u), static_cast<int32_t>(v));
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            constexpr double samples = kSubsamples * kSubsamples;
            // The sum counts whole samples, so comparing with 0 is exact, and it keeps the
            // division below from dividing by zero.
            if (sum.a == 0) {
                pixels.insert(pixels.end(), {0, 0, 0, 0});
                continue;
            }
            // Colour is averaged over the covered samples only, so edges do not darken. With 32 of
            // 64 covered, alpha is 127.5, rounded to 128.
            pixels.insert(pixels.end(), {toByte(sum.r / sum.a), toByte(sum.g / sum.a),
                                         toByte(sum.b / sum.a), toByte(255 * sum.a / samples)});
        }
    }
    return pixels;
}

std::vector<GeneratedFile> tankIcons() {
    std::vector<GeneratedFile> files;
    for (const int32_t size : kIconSizes) {
        const std::string edge = std::to_string(size);
        files.push_back({edge + "x" + edge + "/apps/quarn.png",
                         png::encodePng(size, size, png::PixelFormat::Rgba, tankIconPixels(size))});
    }
    return files;
}

std::vector<GeneratedFile> webAppIcons() {
    std::vector<GeneratedFile> files;
    for (const int32_t size : kWebAppIconSizes) {
        files.push_back({"icon-" + std::to_string(size) + ".png",
                         png::encodePng(size, size, png::PixelFormat::Rgba, tankIconPixels(size))});
    }
    return files;
}

GeneratedFile windowIconHeader() {
    const std::vector<uint8_t> pixels = tankIconPixels(kWindowIconSize);
    const std::string edge = std::to_string(kWindowIconSize);
    std::string text =
        "#pragma once\n"
        "// Written by quarn-artgen: the game's icon for its window, " +
        edge + "x" + edge +
        " RGBA pixels,\n// rows from the top.\n\n"
        "#include <cstdint>\n\n"
        "namespace quarn {\n\n"
        "inline constexpr int32_t kWindowIconSize = " +
        edge +
        ";\n"
        "inline constexpr uint8_t kWindowIconPixels[] = {";
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The longest entry, "255," and its terminator, takes five characters.
        char number[8];
        std::snprintf(number, sizeof number, "%u,", unsigned{pixels[i]});
        // Sixteen numbers a line are four pixels; the comma after the last is allowed in an
        // initialiser.
        text += (i % 16 == 0 ? "\n    " : " ") + std::string(number);
    }
    text += "\n};\n\n}  // namespace quarn\n";
    return {"quarn_window_icon.h", text};
}

}  // namespace quarn::artgen
