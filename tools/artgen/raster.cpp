/*
 * Holds the colour arithmetic, the repeatable noise and the pixel store that the painters build
 * on. Pixels lie row by row from the top left, and writing is forgiving where reading is strict.
 * The noise depends only on seed and position, so painting order does not change it.
 */
#include "tools/artgen/raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quarn::artgen {

namespace {

uint8_t clampChannel(double value) {
    // Rounds to the nearest whole number before clamping: 200 brightened by 1.3 gives 260 and is
    // stored as 255. The limits are long to match what lround returns.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Rgb shade(Rgb colour, double factor) {
    return {clampChannel(colour.r * factor), clampChannel(colour.g * factor),
            clampChannel(colour.b * factor)};
}

Rgb mix(Rgb a, Rgb b, double t) {
    // The channels widen to int before subtracting, so a falling channel works: 200 towards 100 at
    // t = 0.25 gives 175.
    return {clampChannel(a.r + (b.r - a.r) * t), clampChannel(a.g + (b.g - a.g) * t),
            clampChannel(a.b + (b.b - a.b) * t)};
}

double grain(uint32_t seed, int32_t x, int32_t y) {
    // A 32-bit integer hash of the three inputs: the same value on every machine.
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps the upper 24 bits, so the largest result is 16777215 / 16777216, just below 1.
    return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

Raster::Raster(int32_t width, int32_t height, Rgb background) : width_(width), height_(height) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs a positive size");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), background);
}

Rgb Raster::at(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel outside the picture");
    }
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Raster::set(int32_t x, int32_t y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void Raster::fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour) {
    // Clipping the bounds first skips the part outside the picture; an empty or reversed rectangle
    // paints nothing.
    for (int32_t y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(right, width_); ++x) set(x, y, colour);
    }
}

void Raster::addGrain(uint32_t seed, double amount) {
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            // Maps the noise from [0, 1) to a factor around 1: with amount 0.04, noise 0 gives
            // 0.96 and noise 0.75 gives 1.02.
            const double factor = 1.0 + (grain(seed, x, y) * 2.0 - 1.0) * amount;
            set(x, y, shade(at(x, y), factor));
        }
    }
}

}  // namespace quarn::artgen
