/*
 * Draws the tank's hull, turret and shell as separate pictures on a background of one exact white
 * that counts as transparent. The hull is layered: tracks first, then the body over their inner
 * edges, then grain. Hull and turret share one picture size, so the turret can be laid over the
 * hull pixel for pixel. Hull frames differ only in the phase of the tread bars.
 */
#include "tools/artgen/tank_art.h"

#include <cmath>

namespace quarn::artgen {

namespace {

constexpr Rgb kOlive{92, 104, 58};
constexpr Rgb kOliveLight{118, 132, 74};
constexpr Rgb kOliveDark{52, 60, 32};
constexpr Rgb kTrackRubber{48, 48, 44};
constexpr Rgb kTreadBar{96, 96, 88};

constexpr int32_t kTreadSpacing = 6;
constexpr int32_t kTrackTop = 2;
constexpr int32_t kTrackBottom = 49;

// Columns run from left up to, but not including, right. Phase must not be negative, or the
// remainder below would go negative and count as a bar.
void drawTrack(Raster& hull, int32_t left, int32_t right, int32_t phase) {
    for (int32_t y = kTrackTop; y < kTrackBottom; ++y) {
        // Two rows in every six are bar. At phase 0 rows 6 and 7 are bar, at phase 2 rows 4 and 5,
        // so a growing phase moves the bars up the picture.
        const bool bar = (y + phase) % kTreadSpacing < 2;
        for (int32_t x = left; x < right; ++x) {
            const bool rim = x == left || x == right - 1;
            const bool roundedEnd = rim && (y == kTrackTop || y == kTrackBottom - 1);
            // Leaves the four corner pixels transparent, which rounds the track's ends.
            if (roundedEnd) continue;
            Rgb colour = bar ? kTreadBar : kTrackRubber;
            if (rim) colour = shade(colour, 0.7);
            hull.set(x, y, colour);
        }
    }
}

void drawHullBody(Raster& hull) {
    constexpr int32_t left = 9, right = 28, top = 4, bottom = 47;
    hull.fill(left, top, right, bottom, kOlive);
    hull.fill(left + 1, top + 1, right - 1, top + 7, kOliveLight);  // sloped front plate
    // Engine deck at the rear: cooling grille slats.
    for (int32_t y = 37; y < bottom - 2; y += 2)
        hull.fill(left + 3, y, right - 3, y + 1, kOliveDark);
    // Stowage boxes along both sides.
    hull.fill(left + 1, 12, left + 3, 34, shade(kOlive, 0.8));
    hull.fill(right - 3, 12, right - 1, 34, shade(kOlive, 0.8));
    // Headlights on the front corners.
    hull.fill(left + 1, top, left + 3, top + 2, Rgb{220, 214, 150});
    hull.fill(right - 3, top, right - 1, top + 2, Rgb{220, 214, 150});
    // The outline comes last: the front edge darkens what is there, headlights included, and the
    // sides then overwrite its corners.
    for (int32_t x = left; x < right; ++x) {
        hull.set(x, top, shade(hull.at(x, top), 0.75));
        hull.set(x, bottom - 1, kOliveDark);
    }
    for (int32_t y = top; y < bottom; ++y) {
        hull.set(left, y, kOliveDark);
        hull.set(right - 1, y, kOliveDark);
    }
}

// Grain on everything but the transparent background.
void weather(Raster& picture, uint32_t seed) {
    for (int32_t y = 0; y < picture.height(); ++y) {
        for (int32_t x = 0; x < picture.width(); ++x) {
            const Rgb colour = picture.at(x, y);
            // The background has to keep its exact colour, since transparency is told by comparing
            // with it.
            if (colour == kTransparentWhite) continue;
            picture.set(x, y, shade(colour, 0.94 + grain(seed, x, y) * 0.1));
        }
    }
}

}  // namespace

Raster hullPicture(int32_t hullFrame) {
    Raster hull(kTankWidth, kTankHeight, kTransparentWhite);
    // Frame 1 has phase 0. The division is whole, so the frame count must divide the spacing for
    // the steps to be equal.
    const int32_t phase = (hullFrame - 1) * (kTreadSpacing / kHullFrames);
    // Each track shares its innermost column, 9 or 27, with the body drawn next.
    drawTrack(hull, 1, 10, phase);
    drawTrack(hull, 27, 36, phase);
    drawHullBody(hull);
    weather(hull, 11);
    return hull;
}

Raster turretPicture() {
    Raster turret(kTankWidth, kTankHeight, kTransparentWhite);
    constexpr double centreX = 18.0, centreY = 27.0, radiusX = 9.5, radiusY = 10.5;
    for (int32_t y = 0; y < kTankHeight; ++y) {
        for (int32_t x = 0; x < kTankWidth; ++x) {
            // Scaled by the radii, so r is 1 on the edge of the ellipse whatever its proportions.
            const double dx = (x - centreX) / radiusX, dy = (y - centreY) / radiusY;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > 1.0) continue;
            // Lit from the top left, with a dark rim.
            const double light = 1.1 - 0.25 * (dx + dy);
            turret.set(x, y, r > 0.86 ? kOliveDark : shade(kOlive, light));
        }
    }
    // Gun barrel with a muzzle brake, then the mantlet where it enters the turret.
    turret.fill(17, 3, 20, 18, Rgb{70, 80, 44});
    turret.fill(18, 3, 19, 18, Rgb{104, 116, 66});
    // Painted over the barrel's top row; the mantlet below likewise hides the barrel's lower end.
    turret.fill(16, 1, 21, 4, kOliveDark);
    turret.fill(15, 15, 22, 19, shade(kOlive, 0.85));
    // Commander's cupola with its hatch.
    turret.fill(20, 28, 26, 34, kOliveDark);
    turret.fill(21, 29, 25, 33, kOliveLight);
    weather(turret, 23);
    return turret;
}

Raster shotPicture() {
    Raster shot(5, 5, kTransparentWhite);
    constexpr Rgb orange{255, 140, 0}, yellow{255, 220, 40}, core{255, 250, 196};
    // Two crossed bars leave just the four corners transparent.
    shot.fill(1, 0, 4, 5, orange);
    shot.fill(0, 1, 5, 4, orange);
    shot.fill(1, 1, 4, 4, yellow);
    shot.set(2, 2, core);
    return shot;
}

}  // namespace quarn::artgen
