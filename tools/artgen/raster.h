#pragma once
// An RGB picture in memory, the canvas every piece of generated art is painted on.

#include <cstdint>
#include <vector>

namespace quarn::artgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// White is the tank pictures' transparent colour: nothing that should show may use it.
inline constexpr Rgb kTransparentWhite{255, 255, 255};

// Scales a colour's brightness; factors above 1 lighten, clamped at full intensity.
Rgb shade(Rgb colour, double factor);
// Blends from a (t = 0) to b (t = 1).
Rgb mix(Rgb a, Rgb b, double t);

// A repeatable pseudo-random value in [0, 1) for a pixel, so textures have grain
// without any state.
double grain(uint32_t seed, int32_t x, int32_t y);

class Raster {
public:
    Raster(int32_t width, int32_t height, Rgb background);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    Rgb at(int32_t x, int32_t y) const;
    // Writes outside the picture are dropped, so shapes may overhang its edges.
    void set(int32_t x, int32_t y, Rgb colour);
    // The rectangle from (left, top), right and bottom exclusive.
    void fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour);
    // Varies every pixel's brightness by up to +-amount, for grain.
    void addGrain(uint32_t seed, double amount);

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    int32_t width_;
    int32_t height_;
    std::vector<Rgb> pixels_;
};

}  // namespace quarn::artgen
