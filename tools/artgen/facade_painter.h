#pragma once
// Facades are painted as elevations: one pixel row per wall strip, so a storey of
// fifteen strips is fifteen rows high and a ground floor twenty-five. Rows are
// addressed by strip number, 0 being the lowest, and columns run along the wall.

#include <cstdint>
#include <vector>

#include "tools/artgen/raster.h"

namespace quarn::artgen {

inline constexpr int32_t kFacadeWidth = 64;

struct Elevation {
    Raster face;  // the top row is the highest strip
    // Per pixel, row-major like the face: masonry whose strip shows a bed joint.
    std::vector<bool> bedJoint;
};

class FacadePainter {
public:
    FacadePainter(int32_t stripCount, Rgb wall);

    // Columns [left, right), strips [lowStrip, highStrip).
    void fill(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip, Rgb colour);
    // Brick courses, one per strip, with staggered head joints.
    void brick(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip, Rgb brickColour,
               uint32_t seed);
    // Stone blocks blockLength wide and courseStrips strips high.
    void stone(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip, Rgb stoneColour,
               int32_t blockLength, int32_t courseStrips, uint32_t seed);
    // Glass with a sky reflection that fades from light at the top to dark below.
    void glass(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip, Rgb dark,
               Rgb light);
    // A framed window, optionally split by a central mullion.
    void window(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip, Rgb frame,
                Rgb dark, Rgb light, bool mullion);
    // Vertical lines every `spacing` columns, starting at column 0.
    void verticalBars(int32_t spacing, int32_t lowStrip, int32_t highStrip, Rgb colour);

    Elevation finish(uint32_t grainSeed, double grainAmount) &&;

private:
    int32_t row(int32_t strip) const { return stripCount_ - 1 - strip; }
    void markJoint(int32_t x, int32_t strip, bool joint);

    int32_t stripCount_;
    Raster face_;
    std::vector<bool> bedJoint_;
};

}  // namespace quarn::artgen
