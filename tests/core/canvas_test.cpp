/*
 * Draws rectangles and text through a TCanvas on an in-memory BackSurface and checks the 16-bit
 * pixels one by one or by count. The fixture first paints the surface in a background colour, so a
 * pixel that still has it counts as not drawn. Rectangles leave out their right and bottom edges,
 * and the expected counts follow from that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/back_surface.h"
#include "core/text_font.h"
#include "surface_test_support.h"

namespace quarn::testing {
namespace {

constexpr Pixel kBackground = 0x1234;
constexpr int32_t kGreen = 0x00FF00;
constexpr Pixel kGreen565 = 0x07E0;
constexpr Pixel kRed565 = 0xF800;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { surface.Fill(kBackground); }

    BackSurface surface;
    // A reference into the member above, so surface has to stay declared first.
    TCanvas& canvas = surface.Canvas();
};

TEST_F(CanvasTest, ClearFrameRectangleCoversTheWholeSurfaceWithTheBrush) {
    canvas.setPenColor(clRed);
    canvas.setBrushColor(kGreen);
    // The outline falls on columns -1 and 640 and rows -1 and 480, one step off the surface on
    // each side, so no red may show.
    canvas.Rectangle(-1, -1, 641, 481);
    EXPECT_EQ(countPixels(surface, kGreen565), kSurfaceWidth * kSurfaceHeight);
}

TEST_F(CanvasTest, RectangleHasAnOutlineOnItsBorderAndTheBrushInside) {
    canvas.setPenColor(clRed);
    canvas.setBrushColor(kGreen);
    canvas.Rectangle(10, 20, 15, 24);
    for (int32_t y = 20; y < 24; ++y) {
        for (int32_t x = 10; x < 15; ++x) {
            const bool border = x == 10 || x == 14 || y == 20 || y == 23;
            EXPECT_EQ(surface.pixel(x, y), border ? kRed565 : kGreen565) << x << "," << y;
        }
    }
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight - 5 * 4);
}

TEST_F(CanvasTest, ClearBrushDrawsOnlyTheOutlineUntilAColourIsSet) {
    canvas.setPenColor(clRed);
    canvas.setBrushStyle(BrushStyle::bsClear);
    canvas.Rectangle(10, 20, 15, 24);
    EXPECT_EQ(surface.pixel(12, 22), kBackground);
    // The 5 by 4 rectangle has 20 pixels; without the 3 by 2 inside, 14 are left.
    EXPECT_EQ(countPixels(surface, kRed565), 14);

    // Setting a colour turns a clear brush solid again, so code that wants outlines only must set
    // bsClear after the colour.
    canvas.setBrushColor(kGreen);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::bsSolid);
    canvas.Rectangle(10, 20, 15, 24);
    EXPECT_EQ(surface.pixel(12, 22), kGreen565);
}

TEST_F(CanvasTest, ExtremeAndEmptyRectanglesStayOnTheSurface) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    canvas.setPenColor(clRed);
    canvas.setBrushColor(kGreen);
    // No width, then a top below the bottom: both draw nothing, as the corners are not swapped
    // into order.
    canvas.Rectangle(5, 5, 5, 50);
    canvas.Rectangle(5, 50, 50, 5);
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);

    // The width kMax - kMin does not fit in int32_t. The outline lies far outside, so only the
    // brush shows.
    canvas.Rectangle(kMin, kMin, kMax, kMax);
    EXPECT_EQ(countPixels(surface, kGreen565), kSurfaceWidth * kSurfaceHeight);
    canvas.Rectangle(kMax - 1, kMax - 1, kMax, kMax);
    canvas.Rectangle(kMin, kMin, kMin + 1, kMin + 1);
    EXPECT_EQ(countPixels(surface, kGreen565), kSurfaceWidth * kSurfaceHeight);
}

TEST_F(CanvasTest, TextWithoutAFontDrawsABoxPerCharacterInTheBrushColour) {
    canvas.setBrushColor(clRed);
    int32_t width = 0, height = 0;
    canvas.textExtent("FPS: 0", width, height);
    EXPECT_EQ(width, 36);
    EXPECT_EQ(height, 13);

    canvas.TextOut(0, 15, "X:   0");
    EXPECT_EQ(pixelsOutsidePattern(surface, {0, 15, 36, 28}, kRed565, kBackground), 0);

    surface.Fill(kBackground);
    // At 6 by 13 pixels a character the box would reach 642 by 483; it is cut at 640 by 480.
    canvas.TextOut(630, 470, "ü!");  // two characters, clipped at the corner
    EXPECT_EQ(pixelsOutsidePattern(surface, {630, 470, 640, 480}, kRed565, kBackground), 0);

    surface.Fill(kBackground);
    canvas.setBrushStyle(BrushStyle::bsClear);
    // Without a font the brush makes the boxes, so a clear brush leaves nothing to see.
    canvas.TextOut(0, 0, "X:   0");
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight);
}

// Three pixels wide, two high: clear, full and partial coverage.
class FakeFont : public TextFont {
public:
    TextCoverage render(const std::string&) const override {
        // Rows from the top, left to right: {0, 255, 128} over {255, 0, 64}, whatever the text.
        return {3, 2, {0, 255, 128, 255, 0, 64}};
    }
    void measure(const std::string&, int32_t& width, int32_t& height) const override {
        width = 3;
        height = 2;
    }
};

TEST_F(CanvasTest, GlyphsBlendTheWindowTextColourOverTheBrushBox) {
    const FakeFont font;
    canvas.setFont(&font);
    canvas.setBrushColor(clRed);
    int32_t width = 0, height = 0;
    canvas.textExtent("ab", width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);

    canvas.TextOut(100, 200, "ab");
    // Black glyphs over red: 128 of 255 coverage leaves red 127, 64 leaves red 191.
    EXPECT_EQ(surface.pixel(100, 200), kRed565);
    EXPECT_EQ(surface.pixel(101, 200), 0x0000);
    EXPECT_EQ(surface.pixel(102, 200), rgbTo565(127, 0, 0));
    EXPECT_EQ(surface.pixel(100, 201), 0x0000);
    EXPECT_EQ(surface.pixel(101, 201), kRed565);
    EXPECT_EQ(surface.pixel(102, 201), rgbTo565(191, 0, 0));
    EXPECT_EQ(countPixels(surface, kBackground), kSurfaceWidth * kSurfaceHeight - 6);
}

TEST_F(CanvasTest, GlyphsWithAClearBrushBlendOverTheSurface) {
    const FakeFont font;
    canvas.setFont(&font);
    canvas.setBrushStyle(BrushStyle::bsClear);
    surface.Fill(0xFFFF);
    // Column 0 lands at x = -1 and the second row at y = 480. Coverage 255 and 128 remain at x = 0
    // and 1, and 128 takes white down to 127.
    canvas.TextOut(-1, 479, "ab");  // only the top row's last two pixels are on the surface
    EXPECT_EQ(surface.pixel(0, 479), 0x0000);
    EXPECT_EQ(surface.pixel(1, 479), rgbTo565(127, 127, 127));
    EXPECT_EQ(countPixels(surface, 0xFFFF), kSurfaceWidth * kSurfaceHeight - 2);
}

}  // namespace
}  // namespace quarn::testing
