/*
 * Paints the square roof pictures pixel by pixel, one function per kind, and returns the one asked
 * for by number. The flat roofs paint their surface first, then what stands on it and the parapet
 * last, because boxes and parapet take their shadows from pixels already there. The hip roof works
 * out one tone per pixel from the nearest edge, then draws the hips over it.
 */
#include "tools/artgen/roof_art.h"

#include <algorithm>
#include <stdexcept>

namespace quarn::artgen {

namespace {

constexpr int32_t kParapet = 3;

// A low wall round a flat roof, lit from the top left, throwing shade inwards.
void drawParapet(Raster& roof, Rgb wall) {
    const int32_t n = kRoofSize;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            // Equal distances form square rings, 0 being the outermost; rings 0 to 2 are wall. At
            // (63, 10) the distance is 0 with x and y both past the wall's width, so the pixel
            // gets the dark tone.
            const int32_t edge = std::min({x, y, n - 1 - x, n - 1 - y});
            if (edge < kParapet) {
                const bool litSide = x < kParapet || y < kParapet;
                roof.set(x, y, shade(wall, litSide ? 1.12 : 0.82));
            } else if (edge == kParapet && (x == kParapet || y == kParapet)) {
                // Only the left and top walls shade the ring just inside them, darkening whatever
                // the surface shows there.
                roof.set(x, y, shade(roof.at(x, y), 0.6));
            }
        }
    }
}

// A box standing on the roof, with its shadow falling to the lower right.
void drawRoofBox(Raster& roof, int32_t left, int32_t top, int32_t size, Rgb colour) {
    // One pixel past the lower right corner, read before the fills, tones the whole shadow. It
    // must lie inside the picture: (32, 52) for the box of size 12 at (20, 40).
    const Rgb shadow = shade(roof.at(left + size, top + size), 0.55);
    roof.fill(left + 2, top + 2, left + size + 2, top + size + 2, shadow);
    // Leaves only two pixels of the shadow showing along the right and bottom sides.
    roof.fill(left, top, left + size, top + size, colour);
    roof.fill(left, top, left + size, top + 1, shade(colour, 1.25));
    roof.fill(left + 1, top + size / 2, left + size - 1, top + size / 2 + 1, shade(colour, 0.7));
}

Raster gravelRoof() {
    Raster roof(kRoofSize, kRoofSize, Rgb{150, 146, 138});
    for (int32_t y = 0; y < kRoofSize; ++y) {
        for (int32_t x = 0; x < kRoofSize; ++x) {
            const double g = grain(101, x, y);
            roof.set(x, y, shade(roof.at(x, y), g < 0.15 ? 0.78 : (g > 0.9 ? 1.15 : 1.0)));
        }
    }
    drawRoofBox(roof, 12, 12, 8, Rgb{176, 178, 180});
    drawRoofBox(roof, 40, 18, 6, Rgb{168, 170, 174});
    drawRoofBox(roof, 20, 40, 12, Rgb{140, 150, 160});  // air conditioning unit
    drawParapet(roof, Rgb{172, 166, 156});
    return roof;
}

Raster tarRoof() {
    Raster roof(kRoofSize, kRoofSize, Rgb{50, 52, 56});
    // Overlapping bitumen sheets leave a seam every 10 pixels.
    for (int32_t y = 8; y < kRoofSize; y += 10) roof.fill(0, y, kRoofSize, y + 1, Rgb{36, 37, 40});
    // After the seams, so they are grained too, and before the skylight, so its glass stays
    // smooth.
    roof.addGrain(202, 0.08);
    // Skylight: a glazed frame with a sky reflection across its panes.
    constexpr int32_t left = 20, top = 22, right = 44, bottom = 42;
    roof.fill(left + 2, top + 2, right + 2, bottom + 2, Rgb{26, 27, 30});
    roof.fill(left, top, right, bottom, Rgb{150, 154, 158});
    for (int32_t y = top + 2; y < bottom - 2; ++y) {
        for (int32_t x = left + 2; x < right - 2; ++x) {
            // 44 is the skylight's width plus height, 24 + 20, so t grows along the diagonal from
            // 4/44 to 38/44.
            const double t = static_cast<double>((x - left) + (y - top)) / 44.0;
            roof.set(x, y, mix(Rgb{150, 190, 220}, Rgb{60, 90, 130}, t));
        }
    }
    roof.fill(left + 2, (top + bottom) / 2, right - 2, (top + bottom) / 2 + 1, Rgb{150, 154, 158});
    roof.fill((left + right) / 2, top + 2, (left + right) / 2 + 1, bottom - 2, Rgb{150, 154, 158});
    drawRoofBox(roof, 48, 8, 5, Rgb{120, 122, 126});
    drawParapet(roof, Rgb{110, 108, 104});
    return roof;
}

// Four sloping faces meet at a ridge; each face has its own light and its tile
// courses run along its eaves.
Raster tiledRoof() {
    Raster roof(kRoofSize, kRoofSize, Rgb{});
    constexpr Rgb terracotta{172, 78, 50};
    const int32_t n = kRoofSize;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const int32_t fromLeft = x, fromRight = n - 1 - x, fromTop = y, fromBottom = n - 1 - y;
            const int32_t nearest = std::min({fromLeft, fromRight, fromTop, fromBottom});
            double light = 1.0;
            int32_t across = 0, along = 0;  // distance from the eaves, position along them
            // Where two distances are equal the earlier test wins; the hips drawn below cover
            // those pixels.
            if (nearest == fromTop) {
                light = 1.15, across = fromTop, along = x;
            } else if (nearest == fromLeft) {
                light = 1.0, across = fromLeft, along = y;
            } else if (nearest == fromRight) {
                light = 0.8, across = fromRight, along = y;
            } else {
                light = 0.68, across = fromBottom, along = x;
            }
            const bool courseLine = across % 4 == 3;
            // Each four-pixel course shifts its joints by three, half a tile: in the second course
            // they fall at along = 3, 9, 15.
            const bool tileJoint = (along + (across / 4) * 3) % 6 == 0;
            double tone = light * (courseLine ? 0.72 : (tileJoint ? 0.86 : 1.0));
            tone *= 0.95 + grain(303, x, y) * 0.1;
            roof.set(x, y, shade(terracotta, tone));
        }
    }
    // Ridge tiles along the hips and the ridge.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t mirrored = n - 1 - i;
        // Each step sets four mirrored pixels, so half the side covers both diagonals; i = 31
        // fills the 2 x 2 pixels in the middle.
        if (i < n / 2) {
            roof.set(i, i, shade(terracotta, 0.55));
            roof.set(mirrored, i, shade(terracotta, 0.55));
            roof.set(i, mirrored, shade(terracotta, 0.55));
            roof.set(mirrored, mirrored, shade(terracotta, 0.55));
        }
    }
    return roof;
}

}  // namespace

Raster roofPicture(int32_t kind) {
    switch (kind) {
        case 0:
            return gravelRoof();
        case 1:
            return tarRoof();
        case 2:
            return tiledRoof();
        default:
            throw std::invalid_argument("no such roof kind");
    }
}

}  // namespace quarn::artgen
