/*
 * Checks filling, plain drawing and stretching on a BackSurface by reading its pixels back. Each
 * test starts from a surface filled with one background colour, draws a small made-up picture, and
 * compares the result with a rectangle or with a second calculation of the expected pixels. Solid
 * pictures show which area was covered, numbered ones show which source pixel landed where. The
 * parameter lists concentrate on the surface's edges and on the ends of the 32-bit range, where
 * clipping arithmetic could overflow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/back_surface.h"
#include "surface_test_support.h"

namespace quarn::testing {
namespace {

// Differs from kInk, so an untouched pixel can be told from a drawn one.
constexpr Pixel kBackground = 0x1234;
constexpr Pixel kInk = 0xF800;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class BackSurfaceDrawTest : public ::testing::Test {
protected:
    // Runs before every test and every parameter, each with its own fixture object, so no drawing
    // carries over.
    void SetUp() override { surface.Fill(kBackground); }

    // What a stretch of the picture over dest shows at a surface pixel: the source
    // pixel at the 16.16 position half a step in, or the background outside dest.
    static Pixel expectedStretchPixel(const Rect& dest, const Picture& picture, int32_t x,
                                      int32_t y) {
        // Right and Bottom are exclusive.
        if (x < dest.Left || x >= dest.Right || y < dest.Top || y >= dest.Bottom)
            return kBackground;
        // Widened to 64 bits before subtracting, because kMax - kMin does not fit in 32. Example:
        // 7 columns over dest 10..14 give a step of 458752 / 4 = 114688, so x = 10, 11, 12, 13
        // show columns 0, 2, 4, 6.
        const int64_t stepX = (int64_t{picture.width} << 16) / (int64_t{dest.Right} - dest.Left);
        const int64_t stepY = (int64_t{picture.height} << 16) / (int64_t{dest.Bottom} - dest.Top);
        const int64_t column = (stepX / 2 + (int64_t{x} - dest.Left) * stepX) >> 16;
        const int64_t row = (stepY / 2 + (int64_t{y} - dest.Top) * stepY) >> 16;
        return picture.pixels[static_cast<std::size_t>(row * picture.width + column)];
    }

    // Counts the mismatches over the whole surface, including pixels outside dest that should have
    // kept the background, so a bad stretch gives one number instead of a failure per pixel.
    int64_t pixelsUnlikeStretch(const Rect& dest, const Picture& picture) const {
        int64_t wrong = 0;
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x)
                wrong += surface.pixel(x, y) != expectedStretchPixel(dest, picture, x, y) ? 1 : 0;
        return wrong;
    }

    BackSurface surface;
};

TEST_F(BackSurfaceDrawTest, FillSetsEveryPixel) {
    // A colour other than the one SetUp used, so the earlier fill cannot satisfy the count.
    surface.Fill(0xABCD);
    EXPECT_EQ(countPixels(surface, 0xABCD), kSurfaceWidth * kSurfaceHeight);
}

// Where the top left corner of a 10 by 8 picture goes and the part of it that should show; an
// all-zero rectangle means nothing.
struct PlainDrawCase {
    int32_t x, y;
    Rect visible;
};

class PlainDrawClipTest : public BackSurfaceDrawTest,
                          public ::testing::WithParamInterface<PlainDrawCase> {};

// The pixels outside the visible part are checked too, so drawing too much fails just as drawing
// too little does.
TEST_P(PlainDrawClipTest, DrawsOnlyTheVisiblePart) {
    const PlainDrawCase& c = GetParam();
    surface.Draw(c.x, c.y, itemOf(solidPicture(10, 8, kInk)), 0);
    EXPECT_EQ(pixelsOutsidePattern(surface, c.visible, kInk, kBackground), 0);
}

// The visible parts follow from the 10 by 8 size: x = -4 leaves columns 0 to 5, since -4 + 10 = 6,
// and y = 476 is cut from 484 to 480. At x = -10 and x = 640 the picture only touches the edge. At
// kMax, adding the width would overflow 32 bits.
INSTANTIATE_TEST_SUITE_P(Edges, PlainDrawClipTest,
                         ::testing::Values(PlainDrawCase{100, 50, {100, 50, 110, 58}},
                                           PlainDrawCase{-4, 50, {0, 50, 6, 58}},
                                           PlainDrawCase{635, 50, {635, 50, 640, 58}},
                                           PlainDrawCase{100, -5, {100, 0, 110, 3}},
                                           PlainDrawCase{100, 476, {100, 476, 110, 480}},
                                           PlainDrawCase{-9, -7, {0, 0, 1, 1}},
                                           PlainDrawCase{639, 479, {639, 479, 640, 480}},
                                           PlainDrawCase{-10, 50, {0, 0, 0, 0}},
                                           PlainDrawCase{640, 50, {0, 0, 0, 0}},
                                           PlainDrawCase{kMax, kMax, {0, 0, 0, 0}},
                                           PlainDrawCase{kMin, kMin, {0, 0, 0, 0}}));

// Clipping must skip source pixels, not shift the picture: at (-3, -2), surface pixel (0, 0) has
// to show column 3 of row 2, which is pixels[21].
TEST_F(BackSurfaceDrawTest, PlainDrawKeepsEveryPixelInPlaceWhenClipped) {
    const Picture picture = numberedPicture(9, 7);
    surface.Draw(-3, -2, itemOf(picture), 0);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(surface.pixel(x, y), picture.pixels[(y + 2) * 9 + x + 3]) << x << "," << y;
    // The first pixels past the picture's right and bottom edges, as 9 - 3 = 6 and 7 - 2 = 5.
    EXPECT_EQ(surface.pixel(6, 0), kBackground);
    EXPECT_EQ(surface.pixel(0, 5), kBackground);
}

TEST_F(BackSurfaceDrawTest, TransparentItemLeavesOutItsColourInSurfaceFormat) {
    // 0x070307 has no bits that survive in RGB565: it keys out black pixels.
    Picture picture = solidPicture(4, 1, kInk);
    picture.pixels[1] = 0;
    picture.pixels[3] = 0;
    surface.Draw(10, 10, itemOf(picture, true, 0x070307), 0);
    EXPECT_EQ(surface.pixel(10, 10), kInk);
    EXPECT_EQ(surface.pixel(11, 10), kBackground);
    EXPECT_EQ(surface.pixel(12, 10), kInk);
    EXPECT_EQ(surface.pixel(13, 10), kBackground);

    // Same picture and key colour, but not marked transparent: the black pixels must now be drawn.
    surface.Draw(10, 20, itemOf(picture, false, 0x070307), 0);
    EXPECT_EQ(surface.pixel(11, 20), 0);
}

TEST_F(BackSurfaceDrawTest, EmptyItemsAndOtherPatternsDrawNothing) {
    const TPictureCollectionItem empty;
    const TPictureCollectionItem solid = itemOf(solidPicture(4, 4, kInk));
    surface.Draw(0, 0, empty, 0);
    surface.StretchDraw({0, 0, 640, 480}, empty, 0);
    surface.DrawRotate(320, 240, 37, 51, empty, 0, 0.5, 0.5, 0, 256);
    // Pattern 0 is the one the other tests draw with; the numbers on both sides of it and the
    // largest int32_t must be refused.
    for (const int32_t pattern : {-1, 1, kMax}) {
        surface.Draw(0, 0, solid, pattern);
        surface.StretchDraw({0, 0, 640, 480}, solid, pattern);
        surface.DrawRotate(320, 240, 37, 51, solid, pattern, 0.5, 0.5, 0, 256);
    }
    // Nothing is refilled in between, so this one count covers all the calls above.
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);
}

class SolidStretchTest : public BackSurfaceDrawTest, public ::testing::WithParamInterface<Rect> {};

// A solid picture covers exactly the clipped rectangle, whatever the scale.
TEST_P(SolidStretchTest, CoversExactlyTheClippedRectangle) {
    const Rect& dest = GetParam();
    surface.StretchDraw(dest, itemOf(solidPicture(3, 2, kInk)), 0);
    // The part of dest that lies on the surface: {-50, 100, 30, 140} becomes {0, 100, 30, 140}.
    const Rect visible{std::max(dest.Left, 0), std::max(dest.Top, 0),
                       std::min(dest.Right, kSurfaceWidth), std::min(dest.Bottom, kSurfaceHeight)};
    EXPECT_EQ(pixelsOutsidePattern(surface, visible, kInk, kBackground), 0);
}

// The rectangle from kMin to kMax is 2^32 - 1 wide, more than an int32_t holds, while {639, 479,
// kMax, kMax} leaves a single pixel in the corner.
INSTANTIATE_TEST_SUITE_P(Rectangles, SolidStretchTest,
                         ::testing::Values(Rect{10, 20, 11, 21}, Rect{100, 100, 400, 300},
                                           Rect{-50, 100, 30, 140}, Rect{600, 100, 700, 140},
                                           Rect{100, -70, 130, 5}, Rect{100, 450, 130, 900},
                                           Rect{-1, -1, 641, 481}, Rect{kMin, kMin, kMax, kMax},
                                           Rect{kMin, 0, 1, 1}, Rect{639, 479, kMax, kMax}));

TEST_F(BackSurfaceDrawTest, EmptyOrInvertedStretchDrawsNothing) {
    const TPictureCollectionItem item = itemOf(solidPicture(3, 2, kInk));
    // Zero width, zero height, each axis inverted, then both. For the last, Right - Left is -(2^32
    // - 1), which wrapped to 32 bits would look like a width of 1.
    for (const Rect& dest :
         {Rect{100, 100, 100, 200}, Rect{100, 100, 200, 100}, Rect{200, 100, 100, 200},
          Rect{100, 200, 200, 100}, Rect{kMax, kMax, kMin, kMin}})
        surface.StretchDraw(dest, item, 0);
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);
}

// Compares against expectedStretchPixel, so the choice of source pixel is checked as well as the
// covered area.
class PatternedStretchTest : public BackSurfaceDrawTest,
                             public ::testing::WithParamInterface<Rect> {};

// Shrinking, enlarging and 32-bit extremes all sample at the 16.16 pixel centres.
TEST_P(PatternedStretchTest, SamplesAtFixedPointPixelCentres) {
    const Picture picture = numberedPicture(7, 5);
    surface.StretchDraw(GetParam(), itemOf(picture), 0);
    EXPECT_EQ(pixelsUnlikeStretch(GetParam(), picture), 0);
}

// Over kMin to kMax the 16.16 step rounds down to 0, so the whole surface is expected to show the
// picture's first pixel.
INSTANTIATE_TEST_SUITE_P(Rectangles, PatternedStretchTest,
                         ::testing::Values(Rect{10, 10, 17, 15}, Rect{10, 10, 14, 13},
                                           Rect{10, 10, 13, 400}, Rect{20, 30, 203, 97},
                                           Rect{-300, -200, 900, 700}, Rect{kMin, kMin, kMax, kMax},
                                           Rect{kMin, -3, 5, 2}, Rect{635, 470, kMax, kMax}));

// Clipping must not restart or rescale the sampling. A stretch that fits on a second surface
// serves as the reference for the same stretch pushed over the edges.
TEST_F(BackSurfaceDrawTest, ClippedStretchDrawsThePixelsOfTheUnclippedOne) {
    const TPictureCollectionItem item = itemOf(numberedPicture(7, 5));
    constexpr int32_t width = 173, height = 91;
    BackSurface unclipped;
    unclipped.Fill(kBackground);
    // Ends at 373 by 291, well inside the surface, so no clipping touches the reference.
    unclipped.StretchDraw({200, 200, 200 + width, 200 + height}, item, 0);

    // The same stretch hanging off each corner in turn.
    for (const auto& [left, top] :
         {std::pair{-61, -37}, std::pair{530, -20}, std::pair{-100, 420}, std::pair{555, 444}}) {
        surface.Fill(kBackground);
        surface.StretchDraw({left, top, left + width, top + height}, item, 0);
        int64_t wrong = 0;
        for (int32_t y = 0; y < kSurfaceHeight; ++y) {
            for (int32_t x = 0; x < kSurfaceWidth; ++x) {
                // Position within the stretch itself. With left = -61, surface column 0 is its
                // column 61 and is compared with column 261 of the reference.
                const int32_t i = x - left, j = y - top;
                const bool inside = i >= 0 && i < width && j >= 0 && j < height;
                const Pixel expected = inside ? unclipped.pixel(200 + i, 200 + j) : kBackground;
                wrong += surface.pixel(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << left << "," << top;
    }
}

TEST_F(BackSurfaceDrawTest, TransparentStretchLeavesOutKeyedPixels) {
    // Left half white (the key), right half ink, enlarged five times.
    Picture picture = solidPicture(2, 2, kInk);
    picture.pixels[0] = picture.pixels[2] = 0xFFFF;
    // Ten columns from two, starting at -5: the white column falls on x -5 to -1 and the ink
    // column on x 0 to 4, which gives the expected rectangle.
    surface.StretchDraw({-5, 0, 5, 10}, itemOf(picture, true, clWhite), 0);
    EXPECT_EQ(pixelsOutsidePattern(surface, {0, 0, 5, 10}, kInk, kBackground), 0);
}

}  // namespace
}  // namespace quarn::testing
