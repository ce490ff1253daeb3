#include "tools/artgen/floor_art.h"

#include <stdexcept>

namespace quarn::artgen {

namespace {

constexpr int32_t kSlab = 16;

Raster roadTile() {
    const int32_t n = kFloorTileSize;
    Raster road(n, n, Rgb{74, 76, 80});
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const double g = grain(404, x, y);
            road.set(x, y, shade(road.at(x, y), g < 0.08 ? 0.82 : (g > 0.95 ? 1.2 : 1.0)));
        }
    }
    // A hairline crack across the old surface.
    for (int32_t i = 0; i < 14; ++i) road.set(12 + i, 40 + (i * 5) / 7 % 3, Rgb{62, 63, 66});
    // Lane marks: two-pixel lines lying across the tile edges, one pixel each
    // side. Where four tiles meet they form a small cross; along a two-tile road
    // the crosses stud the centre line and the kerbs.
    constexpr Rgb paint{208, 206, 192};
    constexpr int32_t arm = 6;
    for (int32_t i = 0; i < arm; ++i) {
        for (const int32_t along : {i, n - 1 - i}) {
            road.set(along, 0, paint);
            road.set(along, n - 1, paint);
            road.set(0, along, paint);
            road.set(n - 1, along, paint);
        }
    }
    return road;
}

Raster pavementTile() {
    const int32_t n = kFloorTileSize;
    Raster pavement(n, n, Rgb{178, 174, 164});
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            // Each slab has its own shade; the joint runs along its top and left side.
            const double slabTone = 0.94 + grain(505, x / kSlab, y / kSlab) * 0.1;
            const bool joint = x % kSlab == 0 || y % kSlab == 0;
            const double tone = joint ? 0.72 : slabTone * (0.97 + grain(506, x, y) * 0.06);
            pavement.set(x, y, shade(pavement.at(x, y), tone));
        }
    }
    return pavement;
}

}  // namespace

Raster floorPicture(int32_t kind) {
    switch (kind) {
        case kRoadTile:
            return roadTile();
        case kPavementTile:
            return pavementTile();
        default:
            throw std::invalid_argument("no such floor tile");
    }
}

}  // namespace quarn::artgen
