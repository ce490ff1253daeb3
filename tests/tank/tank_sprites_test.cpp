/*
 * Checks how the tank's hull and turret are painted on the 640 by 480 surface: which picture is
 * taken, how large, where, and turned which way. Each test puts plain-coloured pictures into the
 * form's image list, sets the tank's frame or angles, draws, then reads single pixels and counts
 * whole colours. The surface has to be filled with the ground colour before each drawing, as
 * leftovers would enter the counts.
 */
#include "tank/tank_sprites.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/colour.h"
#include "tank/tank_state.h"
#include "tank_fixture.h"

namespace quarn::testing {
namespace {

constexpr Pixel kGround = rgbTo565(0, 0, 255);
constexpr Pixel kWhite = rgbTo565(255, 255, 255);
constexpr Pixel kFrameColours[] = {rgbTo565(255, 0, 0), rgbTo565(0, 255, 0), rgbTo565(255, 255, 0)};
constexpr Pixel kMarker = rgbTo565(255, 0, 255);

constexpr int32_t kWidth = 37;
constexpr int32_t kHeight = 51;

// A tank part pointing up: a marked nose band over a white body that the image
// list's transparent colour leaves out.
Picture nosePicture() {
    // Row 25 is the middle, so 20 pixels towards the nose is row 5, inside the band of rows 0 to
    // 14; the opposite point is row 45, in the body.
    Picture picture = solidPicture(kWidth, kHeight, kWhite);
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < kWidth; ++x) picture.pixels[y * kWidth + x] = kMarker;
    return picture;
}

class TankSpritesTest : public TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        surface().Fill(kGround);
    }

    int32_t countPixels(Pixel colour) {
        int32_t count = 0;
        for (int32_t i = 0; i < 640 * 480; ++i) count += surface().pixels()[i] == colour;
        return count;
    }
};

TEST_F(TankSpritesTest, ExactlyTheHullFrameOfTheTickIsDrawnCentred) {
    for (int32_t item = 0; item < 3; ++item)
        form().ImageList.Items(item).picture = solidPicture(5, 5, kFrameColours[item]);
    // Item 3 is the turret's picture; its own colour shows up if drawHull paints it too.
    form().ImageList.Items(3).picture = solidPicture(5, 5, kMarker);

    for (int32_t frame = 1; frame <= 3; ++frame) {
        surface().Fill(kGround);
        tank.hullFrame = frame;
        drawHull();
        SCOPED_TRACE(frame);
        // The 5 by 5 picture must come out stretched to 37 * 51 = 1887 pixels, and the other two
        // frames not at all.
        for (int32_t item = 0; item < 3; ++item)
            EXPECT_EQ(countPixels(kFrameColours[item]), item == frame - 1 ? kWidth * kHeight : 0);
        EXPECT_EQ(surface().pixel(320, 240), kFrameColours[frame - 1]);
        EXPECT_EQ(surface().pixel(302, 215), kFrameColours[frame - 1]);
        EXPECT_EQ(surface().pixel(337, 264), kFrameColours[frame - 1]);
        EXPECT_EQ(countPixels(kMarker), 0);
    }
}

// The picture is turned by minus the heading: counter-clockwise as the heading grows.
TEST_F(TankSpritesTest, HeadingTurnsTheSpriteAboutTheViewCentre) {
    struct Case {
        int32_t angle;
        int32_t noseX;  // a pixel of the nose band, 20 pixels from the centre
        int32_t noseY;
    };
    // A full turn is 256 steps, so 64 takes the nose from above the centre to its left.
    const Case cases[] = {{0, 320, 220}, {64, 300, 240}, {128, 320, 260}, {192, 340, 240}};
    form().ImageList.Items(0).picture = nosePicture();
    form().ImageList.Items(3).picture = nosePicture();
    for (const bool turret : {false, true}) {
        for (const Case& c : cases) {
            surface().Fill(kGround);
            // The other part's angle stays 0, so drawing with the wrong one fails at 64, 128 and
            // 192.
            tank.hullAngle = turret ? 0 : c.angle;
            tank.turretAngle = turret ? c.angle : 0;
            if (turret) {
                drawTurret();
            } else {
                drawHull();
            }
            SCOPED_TRACE(::testing::Message() << (turret ? "turret " : "hull ") << c.angle);
            EXPECT_EQ(surface().pixel(c.noseX, c.noseY), kMarker);
            // The opposite side and the centre belong to the white body, left out.
            EXPECT_EQ(surface().pixel(640 - c.noseX, 480 - c.noseY), kGround);
            EXPECT_EQ(surface().pixel(320, 240), kGround);
            EXPECT_EQ(countPixels(kWhite), 0);
            EXPECT_EQ(countPixels(kMarker), kWidth * 15);
        }
    }
}

}  // namespace
}  // namespace quarn::testing
