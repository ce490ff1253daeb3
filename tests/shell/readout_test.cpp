/*
 * Checks the readout from number formatting to pixels. A table drives the formatter on its own;
 * the fixture tests write into the global game state and then either draw and read pixels back or
 * ask for the texts directly. Where both are drawn, the frame is cleared first, since clearing
 * fills the whole surface and would wipe out the boxes.
 */
#include "shell/readout.h"

#include <gtest/gtest.h>

#include "form/game_state.h"
#include "shell/main_form.h"
#include "shell/start_up.h"
#include "support/game_fixture.h"

namespace quarn {
namespace {

struct FormatCase {
    double value;
    char separator;
    const char* text;
};

// Float literals widen to double first, so fifteen digits expose their rounding: 0.9f gives
// 0.899999976158142, while the double 0.5e-4 gives 0.00005. Sixteen integer digits no longer fit,
// so 1234567890123456 is rounded and takes an exponent.
const FormatCase kFormats[] = {
    {0.0, '.', "0"},
    {-0.9f, '.', "-0.899999976158142"},
    {2.5f, '.', "2.5"},
    {2.5f, ',', "2,5"},
    {-123.25f, ',', "-123,25"},
    {100.0f, '.', "100"},
    {1e-5f, '.', "9.99999974737875E-6"},
    {0.0001f, '.', "0.0000999999974737875"},  // fixed from 1E-5 on
    {0.5e-4, '.', "0.00005"},
    {1.5e20, '.', "1.5E20"},
    {-1.5e20, ',', "-1,5E20"},
    {123456789012345.0, '.', "123456789012345"},
    {1234567890123456.0, '.', "1.23456789012346E15"},
    {16777216.0f, '.', "16777216"},
    {3.4028234663852886e38, '.', "3.40282346638529E38"},
};

TEST(ReadoutFormat, GeneralFormatWithFifteenDigits) {
    for (const FormatCase& c : kFormats)
        EXPECT_EQ(formatGeneral15(c.value, c.separator), c.text) << c.value;
}

class Readout : public testing::BasicGameFixture<TMainForm, resetGameState> {};

TEST_F(Readout, ClearFrameFillsEverythingWithTheGroundColour) {
    game.level.GF = 0x00FF00;  // green, packed with red in the low byte
    clearFrame();
    const Pixel green = packedTo565(game.level.GF);
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x) ASSERT_EQ(surface().pixel(x, y), green);
    // The brush keeps the ground colour, as the canvas keeps its settings.
    EXPECT_EQ(surface().Canvas().brushColor(), game.level.GF);
}

TEST_F(Readout, SixRedBoxesAtTheTopLeftOverTheFrame) {
    game.level.GF = 0xFF0000;  // blue ground
    clearFrame();
    drawReadout();
    const Pixel red = packedTo565(clRed);
    const Pixel blue = packedTo565(game.level.GF);
    // Without a font each box is 6 pixels per character by 13 lines, at y = 0, 15, ... 75.
    EXPECT_EQ(surface().pixel(0, 0), red);
    // The box spans columns 0 to 35 and rows 0 to 12; this is its bottom right corner, and the
    // next two checks lie just outside it.
    EXPECT_EQ(surface().pixel(6 * 6 - 1, 12), red);  // "FPS: 0" is six characters
    EXPECT_EQ(surface().pixel(6 * 6, 0), blue);
    EXPECT_EQ(surface().pixel(0, 13), blue);  // gap between the lines
    EXPECT_EQ(surface().pixel(0, 75), red);
    // The sixth box starts at 5 * 15 = 75 and its 13 lines end at row 87.
    EXPECT_EQ(surface().pixel(0, 88), blue);
    EXPECT_EQ(surface().Canvas().penColor(), clRed);
    EXPECT_EQ(surface().Canvas().brushColor(), clRed);
}

TEST_F(Readout, TextsShowTheStateTheFrameWasDrawnWith) {
    game.scrollX = -0.9f;
    game.scrollY = 2.5f;
    game.tank.hullAngle = 64;
    game.tank.speed = -53;
    // Must be set before readoutTexts() is called; the commas in X and Y come from it.
    DecimalSeparator = ',';
    const auto texts = readoutTexts();
    EXPECT_EQ(texts[0], "FPS: 0");
    EXPECT_EQ(texts[1], "X:   -0,899999976158142");
    EXPECT_EQ(texts[2], "Y:   2,5");
    EXPECT_EQ(texts[3], "Z:   64");
    EXPECT_EQ(texts[4], "H:   -53");
    EXPECT_EQ(texts[5], "S:   0");
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2 while 3.5 gives 4. The case -0.5 also
// pins that a zero result carries no minus sign.
TEST_F(Readout, FrameSecondsRoundHalfToEven) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0.0166, "S:   0"}, {0.5, "S:   0"},  {1.5, "S:   2"},  {2.5, "S:   2"},
                 {3.5, "S:   4"},    {-0.5, "S:   0"}, {-1.5, "S:   -2"}};
    for (const auto& c : cases) {
        game.frameClock.frameSeconds = c.seconds;
        EXPECT_EQ(readoutTexts()[5], c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace quarn
