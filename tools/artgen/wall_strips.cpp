/*
 * Cuts one strip out of a wall elevation and thickens that single row of pixels into a small
 * picture, for walls along x or along y. Both directions take their colours from the same helper,
 * so they differ only in which axis runs along the wall.
 */
#include "tools/artgen/wall_strips.h"

#include <stdexcept>

namespace quarn::artgen {

namespace {

// Brightness across the strip: masonry shows its bed joint in the outermost row,
// so stacked strips read as courses.
Rgb acrossStrip(const Elevation& elevation, int32_t row, int32_t along, int32_t across) {
    const Rgb colour = elevation.face.at(along, row);
    // The joint flags are stored row by row, kFacadeWidth to a row.
    const bool joint =
        elevation.bedJoint[static_cast<size_t>(row) * kFacadeWidth + static_cast<size_t>(along)];
    return joint && across == kStripThickness - 1 ? shade(colour, 0.72) : colour;
}

int32_t rowOfStrip(const Elevation& elevation, int32_t strip) {
    const int32_t rows = elevation.face.height();
    if (strip < 0 || strip >= rows) throw std::out_of_range("no such strip in the elevation");
    // Strips count from the bottom, picture rows from the top: of 16 rows, strip 0 is row 15.
    return rows - 1 - strip;
}

}  // namespace

Raster stripAlongX(const Elevation& elevation, int32_t strip) {
    const int32_t row = rowOfStrip(elevation, strip);
    Raster out(kFacadeWidth, kStripThickness, Rgb{});
    for (int32_t across = 0; across < kStripThickness; ++across) {
        for (int32_t along = 0; along < kFacadeWidth; ++along) {
            out.set(along, across, acrossStrip(elevation, row, along, across));
        }
    }
    return out;
}

Raster stripAlongY(const Elevation& elevation, int32_t strip) {
    const int32_t row = rowOfStrip(elevation, strip);
    Raster out(kStripThickness, kFacadeWidth, Rgb{});
    for (int32_t across = 0; across < kStripThickness; ++across) {
        for (int32_t along = 0; along < kFacadeWidth; ++along) {
            // Same pixels with the axes swapped, so the joint falls in the last column.
            out.set(across, along, acrossStrip(elevation, row, along, across));
        }
    }
    return out;
}

}  // namespace quarn::artgen
