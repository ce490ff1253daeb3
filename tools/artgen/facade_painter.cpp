/*
 * Paints one storey of wall as a picture and keeps, in step with it, a flag per pixel saying
 * whether masonry shows a bed joint there. Each painting call overwrites both the colours and the
 * flags inside its rectangle, so the order of calls matters: wall surface first, then openings and
 * trim on top. finish ends the sequence by roughening the colours and moving both results out.
 */
#include "tools/artgen/facade_painter.h"

#include <cstddef>
#include <utility>

namespace quarn::artgen {

// face_ is built before bedJoint_, and Raster throws on a size that is not positive, so a bad
// strip count never reaches the size_t casts below.
FacadePainter::FacadePainter(int32_t stripCount, Rgb wall)
    : stripCount_(stripCount),
      face_(kFacadeWidth, stripCount, wall),
      bedJoint_(static_cast<std::size_t>(kFacadeWidth) * static_cast<std::size_t>(stripCount),
                false) {}

// Drops marks outside the picture just as Raster::set drops pixels; the vector's own indexing has
// no such check. With 25 strips, strip 0 is row 24 and its flags start at index 1536.
void FacadePainter::markJoint(int32_t x, int32_t strip, bool joint) {
    if (x < 0 || x >= kFacadeWidth || strip < 0 || strip >= stripCount_) return;
    bedJoint_[static_cast<std::size_t>(row(strip)) * kFacadeWidth + static_cast<std::size_t>(x)] =
        joint;
}

void FacadePainter::fill(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip,
                         Rgb colour) {
    for (int32_t strip = lowStrip; strip < highStrip; ++strip) {
        for (int32_t x = left; x < right; ++x) {
            face_.set(x, row(strip), colour);
            // Clearing the flag lets a plain area painted over masonry lose the joints underneath.
            markJoint(x, strip, false);
        }
    }
}

void FacadePainter::brick(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip,
                          Rgb brickColour, uint32_t seed) {
    constexpr int32_t brickLength = 6;
    const Rgb mortar = mix(brickColour, Rgb{200, 196, 186}, 0.6);
    for (int32_t strip = lowStrip; strip < highStrip; ++strip) {
        // Odd strips shift by half a brick: head joints fall at columns 0, 6, 12 on strip 0 and at
        // 3, 9, 15 on strip 1. Both count from the wall's origin, not the rectangle's, so
        // adjoining areas keep one bond.
        const int32_t offset = strip % 2 == 0 ? 0 : brickLength / 2;
        for (int32_t x = left; x < right; ++x) {
            const int32_t along = x + offset;
            const double tone = 0.86 + grain(seed, along / brickLength, strip) * 0.28;
            const bool headJoint = along % brickLength == 0;
            face_.set(x, row(strip), headJoint ? mortar : shade(brickColour, tone));
            markJoint(x, strip, true);
        }
    }
}

void FacadePainter::stone(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip,
                          Rgb stoneColour, int32_t blockLength, int32_t courseStrips,
                          uint32_t seed) {
    for (int32_t strip = lowStrip; strip < highStrip; ++strip) {
        const int32_t course = (strip - lowStrip) / courseStrips;
        const int32_t offset = course % 2 == 0 ? 0 : blockLength / 2;
        // Only the last strip of a course carries the bed joint: with two-strip courses from strip
        // 0, those are strips 1, 3, 5. Courses count from lowStrip, and courseStrips must not be
        // zero.
        const bool topOfCourse = (strip - lowStrip) % courseStrips == courseStrips - 1;
        for (int32_t x = left; x < right; ++x) {
            const int32_t along = x + offset;
            const double tone = 0.92 + grain(seed, along / blockLength, course) * 0.16;
            const bool headJoint = along % blockLength == 0;
            face_.set(x, row(strip), shade(stoneColour, headJoint ? 0.8 : tone));
            markJoint(x, strip, topOfCourse);
        }
    }
}

void FacadePainter::glass(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip,
                          Rgb dark, Rgb light) {
    const int32_t rows = highStrip - lowStrip;
    for (int32_t strip = lowStrip; strip < highStrip; ++strip) {
        // t runs from 0 at the lowest strip to 1 at the highest; a single row takes the middle,
        // which avoids dividing by zero.
        const double t = rows > 1 ? static_cast<double>(strip - lowStrip) / (rows - 1) : 0.5;
        for (int32_t x = left; x < right; ++x) {
            // A diagonal streak of reflected sky across each pane.
            const int32_t diagonal = (x - left) - (strip - lowStrip);
            const bool streak = diagonal >= 2 && diagonal < 4;
            face_.set(x, row(strip), mix(dark, light, streak ? 0.55 + t * 0.45 : t * 0.7));
            markJoint(x, strip, false);
        }
    }
}

void FacadePainter::window(int32_t left, int32_t right, int32_t lowStrip, int32_t highStrip,
                           Rgb frame, Rgb dark, Rgb light, bool mullion) {
    fill(left, right, lowStrip, highStrip, frame);
    glass(left + 1, right - 1, lowStrip + 1, highStrip - 1, dark, light);
    // Drawn last, so that the bar covers the glass; for columns 2 to 23 it stands at column 12.
    if (mullion) fill((left + right) / 2, (left + right) / 2 + 1, lowStrip, highStrip, frame);
}

// spacing must be positive, since the loop advances by it.
void FacadePainter::verticalBars(int32_t spacing, int32_t lowStrip, int32_t highStrip, Rgb colour) {
    for (int32_t x = 0; x < kFacadeWidth; x += spacing) fill(x, x + 1, lowStrip, highStrip, colour);
}

Elevation FacadePainter::finish(uint32_t grainSeed, double grainAmount) && {
    face_.addGrain(grainSeed, grainAmount);
    return Elevation{std::move(face_), std::move(bedJoint_)};
}

}  // namespace quarn::artgen
