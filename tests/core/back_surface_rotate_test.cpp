/*
 * Checks DrawRotate by reading the surface back after drawing small pictures at various angles,
 * pivots, sizes and alphas. The expected results treat 256 angle steps as a full turn, clockwise
 * on the screen, and the pivot as a fraction of the drawn size that lands on the given point.
 * Quarter turns are held to exact pixels; the eighth turn is checked at chosen points and by its
 * approximate area. Every test starts on a freshly filled background, so a count of background
 * pixels tells how much was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "core/back_surface.h"
#include "surface_test_support.h"

namespace quarn::testing {
namespace {

// Differs from the four quadrant colours below, so each quadrant and the untouched surface can be
// told apart.
constexpr Pixel kBackground = 0x1234;
constexpr Pixel kTopLeft = 0xF800;
constexpr Pixel kTopRight = 0x07E0;
constexpr Pixel kBottomLeft = 0x001F;
constexpr Pixel kBottomRight = 0xFFFF;

// A 2x2 picture, one colour per quadrant, drawn 37x51 like the tank sprites.
Picture quadrantPicture() {
    Picture picture = solidPicture(2, 2, 0);
    // Row by row from the top: the upper two quadrants, then the lower two.
    picture.pixels = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    return picture;
}

class BackSurfaceRotateTest : public ::testing::Test {
protected:
    void SetUp() override { surface.Fill(kBackground); }

    // Draws 37 by 51 with the middle of the picture on (320, 240), opaque unless an alpha is
    // given.
    void drawSprite(const TPictureCollectionItem& item, int32_t angle, int32_t alpha = 256) {
        surface.DrawRotate(320, 240, 37, 51, item, 0, 0.5, 0.5, angle, alpha);
    }

    // The smallest rectangle holding every drawn pixel.
    Rect drawnBounds() const {
        // Starts inside out, so the first drawn pixel sets all four sides. If nothing was drawn it
        // stays that way and Right - Left is negative.
        Rect bounds{kSurfaceWidth, kSurfaceHeight, 0, 0};
        for (int32_t y = 0; y < kSurfaceHeight; ++y) {
            for (int32_t x = 0; x < kSurfaceWidth; ++x) {
                if (surface.pixel(x, y) == kBackground) continue;
                // Right and Bottom are exclusive, hence the + 1.
                bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y),
                          std::max(bounds.Right, x + 1), std::max(bounds.Bottom, y + 1)};
            }
        }
        return bounds;
    }

    BackSurface surface;
};

// One angle with the colours expected clockwise from the upper left, and the size of the drawn
// area; width and height swap at odd quarter turns.
struct QuarterTurnCase {
    int32_t angle;
    // Colours seen 10 pixels from the pivot towards the screen's corners.
    Pixel upperLeft, upperRight, lowerRight, lowerLeft;
    int32_t drawnWidth, drawnHeight;
};

class QuarterTurnTest : public BackSurfaceRotateTest,
                        public ::testing::WithParamInterface<QuarterTurnCase> {};

TEST_P(QuarterTurnTest, TurnsClockwiseAboutThePivot) {
    const QuarterTurnCase& c = GetParam();
    drawSprite(itemOf(quadrantPicture()), c.angle);
    // Ten pixels off the pivot is inside the sprite either way round, as half of its shorter side
    // is 18.5.
    EXPECT_EQ(surface.pixel(310, 230), c.upperLeft);
    EXPECT_EQ(surface.pixel(330, 230), c.upperRight);
    EXPECT_EQ(surface.pixel(330, 250), c.lowerRight);
    EXPECT_EQ(surface.pixel(310, 250), c.lowerLeft);
    const Rect bounds = drawnBounds();
    EXPECT_EQ(bounds.Right - bounds.Left, c.drawnWidth);
    EXPECT_EQ(bounds.Bottom - bounds.Top, c.drawnHeight);
    // The bounds alone would not notice holes; the exact count of 37 * 51 = 1887 drawn pixels
    // does.
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight - 37 * 51);
}

// Angles wrap at 256: -64 expects the same as 192, and 256 + 64 the same as 64. The smallest
// int32_t is a multiple of 256, so it expects no turn.
INSTANTIATE_TEST_SUITE_P(
    Angles, QuarterTurnTest,
    ::testing::Values(QuarterTurnCase{0, kTopLeft, kTopRight, kBottomRight, kBottomLeft, 37, 51},
                      QuarterTurnCase{64, kBottomLeft, kTopLeft, kTopRight, kBottomRight, 51, 37},
                      QuarterTurnCase{128, kBottomRight, kBottomLeft, kTopLeft, kTopRight, 37, 51},
                      QuarterTurnCase{192, kTopRight, kBottomRight, kBottomLeft, kTopLeft, 51, 37},
                      QuarterTurnCase{-64, kTopRight, kBottomRight, kBottomLeft, kTopLeft, 51, 37},
                      QuarterTurnCase{256 + 64, kBottomLeft, kTopLeft, kTopRight, kBottomRight, 51,
                                      37},
                      QuarterTurnCase{std::numeric_limits<int32_t>::min(), kTopLeft, kTopRight,
                                      kBottomRight, kBottomLeft, 37, 51}));

// At quarter turns every picture pixel lands on exactly one surface pixel.
TEST_F(BackSurfaceRotateTest, QuarterTurnsMoveWholePixels) {
    // The picture has exactly the drawn size, so source and surface pixels can match one to one.
    const TPictureCollectionItem item = itemOf(numberedPicture(37, 51));
    for (const int32_t angle : {0, 64, 128, 192, -64}) {
        surface.Fill(0);
        drawSprite(item, angle);
        std::multiset<Pixel> drawn;
        for (int32_t i = 0; i < kSurfaceWidth * kSurfaceHeight; ++i)
            if (surface.pixels()[i] != 0) drawn.insert(surface.pixels()[i]);
        // The multiset counts drawn pixels and the set counts different values among them. With
        // both at 1887, none of the picture's pixels was lost or drawn twice.
        EXPECT_EQ(drawn.size(), 37u * 51u) << angle;
        EXPECT_EQ(std::set<Pixel>(drawn.begin(), drawn.end()).size(), 37u * 51u) << angle;
    }
}

TEST_F(BackSurfaceRotateTest, UnturnedPictureSitsWithItsPivotOnThePoint) {
    const Picture picture = numberedPicture(4, 2);
    // The pivot lies 0.25 * 4 = 1 pixel from the left and 1.0 * 2 = 2 from the top, so the
    // picture's corner belongs at (100 - 1, 50 - 2) = (99, 48).
    surface.DrawRotate(100, 50, 4, 2, itemOf(picture), 0, 0.25, 1.0, 0, 256);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(surface.pixel(99 + x, 48 + y), picture.pixels[y * 4 + x]);
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight - 8);
}

TEST_F(BackSurfaceRotateTest, TransparentColourStaysOut) {
    Picture picture = quadrantPicture();
    picture.pixels[1] = 0;  // top right keyed out
    drawSprite(itemOf(picture, true, clBlack), 64);
    EXPECT_EQ(surface.pixel(330, 230), kTopLeft);
    // A quarter turn clockwise takes the top right quadrant to the lower right, so the keyed-out
    // part must show here as background.
    EXPECT_EQ(surface.pixel(330, 250), kBackground);
    EXPECT_EQ(countPixels(surface, 0), 0);
}

TEST_F(BackSurfaceRotateTest, AlphaDecidesWhetherAnythingIsDrawn) {
    const TPictureCollectionItem item = itemOf(solidPicture(3, 3, kTopLeft));
    // Alpha of zero or less draws nothing; one count covers both calls.
    drawSprite(item, 0, 0);
    drawSprite(item, 0, -256);
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);

    // Partial alpha draws as opaque as 255 and above do.
    for (const int32_t alpha : {1, 128, 255, 256}) {
        // Cleared for each alpha, or the pixels of the previous round would still be counted.
        surface.Fill(kBackground);
        drawSprite(item, 0, alpha);
        EXPECT_EQ(countPixels(surface, kTopLeft), 37 * 51) << alpha;
    }
}

TEST_F(BackSurfaceRotateTest, EighthTurnPointsThePictureTopUpAndRight) {
    Picture picture = solidPicture(1, 2, kBottomLeft);
    picture.pixels[0] = kTopLeft;
    surface.DrawRotate(320, 240, 40, 40, itemOf(picture), 0, 0.5, 0.5, 32, 256);
    // Ten right and eleven up of the pivot, where the picture's top half points after 45 degrees
    // clockwise; the next point is its opposite.
    EXPECT_EQ(surface.pixel(330, 229), kTopLeft);
    EXPECT_EQ(surface.pixel(309, 250), kBottomLeft);
    // Inside the unturned 40 by 40 square, but about 26 pixels from the pivot towards a side that
    // is only 20 away once turned.
    EXPECT_EQ(surface.pixel(301, 221), kBackground);  // the corners moved away
    const int64_t drawn = kSurfaceWidth * kSurfaceHeight - countPixels(surface, kBackground);
    // The slanted edges cut through pixels, so the area may miss 1600 by up to 40.
    EXPECT_NEAR(static_cast<double>(drawn), 40.0 * 40.0, 40.0);
}

TEST_F(BackSurfaceRotateTest, HostileSizesAndPivotsStayOnTheSurface) {
    const TPictureCollectionItem item = itemOf(solidPicture(2, 2, kTopLeft));
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // A pivot that is not a finite number, or a size of zero or less, must leave the surface
    // untouched; the count after the four calls covers them together.
    surface.DrawRotate(320, 240, 37, 51, item, 0, std::nan(""), 0.5, 0, 256);
    surface.DrawRotate(320, 240, 37, 51, item, 0, kInfinity, -kInfinity, 32, 256);
    surface.DrawRotate(320, 240, 0, 51, item, 0, 0.5, 0.5, 0, 256);
    surface.DrawRotate(320, 240, -37, 51, item, 0, 0.5, 0.5, 0, 256);
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);

    // The largest size at an eighth turn reaches far past every edge, so the whole surface must
    // take the colour.
    surface.DrawRotate(320, 240, kMax, kMax, item, 0, 0.5, 0.5, 32, 256);
    EXPECT_EQ(countPixels(surface, kTopLeft), kSurfaceWidth * kSurfaceHeight);
}

}  // namespace
}  // namespace quarn::testing
