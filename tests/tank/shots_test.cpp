/*
 * Checks updateShots, which in one call counts the reload, fires into a slot of a ring of ten,
 * moves the active shots, draws them and retires those past the screen edge. Tests set slots,
 * cursor, cooldown and the fire key directly, call updateShots once per tick, then read the shot
 * state or look for the shot's colour on the back surface. Slots are numbered from 1, and a cursor
 * of 0 means that nothing has been fired yet. The surface keeps its pixels between ticks, so a
 * test that looks for a shot in several cases has to repaint the ground first.
 */
#include "tank/shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/colour.h"
#include "form/control_flags.h"
#include "tank/tank_state.h"
#include "tank_fixture.h"

namespace quarn::testing {
namespace {

constexpr Pixel kGround = rgbTo565(0, 0, 255);
constexpr Pixel kShotColour = rgbTo565(255, 255, 0);
constexpr int32_t kShotSize = 8;

class ShotsTest : public TankFixture {
protected:
    void SetUp() override {
        // The base set-up makes the form, so it has to run before the image list and the surface
        // are touched.
        TankFixture::SetUp();
        form().ImageList.Items(4).picture = solidPicture(kShotSize, kShotSize, kShotColour);
        surface().Fill(kGround);
    }

    static void placeShot(int32_t slot, int32_t x, int32_t y, int32_t angle) {
        shots.shotX[slot] = x;
        shots.shotY[slot] = y;
        shots.shotAngle[slot] = angle;
        shots.shotActive[slot] = true;
    }

    // Whether the shot image covers the surface pixel at the clamped position.
    bool shotDrawnNear(int32_t x, int32_t y) {
        // Clamping lets one check serve shots partly off the screen: a shot at x -5 covers -5 to
        // 2, so pixel 0 shows it, while one at x 640 leaves pixel 639 untouched.
        return surface().pixel(std::clamp(x, 0, 639), std::clamp(y, 0, 479)) == kShotColour;
    }
};

// Fires into slots 1..10 in turn, then slot 1 again: slot 1's shot has long left
// the screen by then.
TEST_F(ShotsTest, HoldingFireShootsOnTheEleventhTickThenEveryEleven) {
    controlFlags.keyFire = true;
    std::vector<std::pair<int32_t, int32_t>> fired;  // tick, slot
    for (int32_t tick = 1; tick <= 121; ++tick) {
        updateShots();
        // A cooldown of 0 after the call marks a tick that fired, because firing resets the count
        // and a waiting tick raises it.
        if (shots.fireCooldown == 0) fired.emplace_back(tick, shots.shotCursor);
    }
    std::vector<std::pair<int32_t, int32_t>> expected;
    // Shot 0 comes on tick 11 in slot 1, shot 9 on tick 110 in slot 10, and shot 10 on tick 121 in
    // slot 1 again.
    for (int32_t shot = 0; shot < 11; ++shot) expected.emplace_back(11 * (shot + 1), shot % 10 + 1);
    EXPECT_EQ(fired, expected);
}

TEST_F(ShotsTest, ReloadCountsOnWhileFireIsReleased) {
    // The reload runs without the key, so after thirty idle ticks the first tick with fire held
    // shoots at once.
    for (int32_t tick = 0; tick < 30; ++tick) updateShots();
    controlFlags.keyFire = true;
    updateShots();
    EXPECT_TRUE(shots.shotActive[1]);

    // Pressed again five ticks after that shot: the next one still waits its turn.
    controlFlags.keyFire = false;
    for (int32_t tick = 0; tick < 5; ++tick) updateShots();
    controlFlags.keyFire = true;
    for (int32_t tick = 6; tick <= 10; ++tick) {
        updateShots();
        EXPECT_FALSE(shots.shotActive[2]) << "tick " << tick << " after the shot";
    }
    // This is the eleventh tick after the first shot; the five ticks with the key released counted
    // as well.
    updateShots();
    EXPECT_TRUE(shots.shotActive[2]);
}

TEST_F(ShotsTest, CursorSkipsAheadOnlyIntoAFreeNextSlot) {
    struct Case {
        int32_t cursor;
        std::vector<int32_t> activeSlots;
        int32_t expectedCursor;
        int32_t firedSlot;  // 0: nothing fired
    };
    // From cursor 3 with slot 4 busy the cursor stays, and slot 3 is used if it is free. From
    // cursor 10 it moves to 1 without looking, so a busy slot 1 means no shot, even though slot 10
    // is free.
    const Case
        cases[] =
            {
                {0, {}, 1, 1},      {3, {}, 4, 4},   {3, {4}, 3, 3},  {3, {3, 4}, 3, 0},
                {3, {3}, 4, 4},     {9, {10}, 9, 9}, {9, {}, 10, 10}, {10, {}, 1, 1},
                {10, {1}, 1, 0},  // after slot 10 the cursor moves on whatever slot 1 holds
                {10, {1, 2}, 1, 0},
            };
    for (const Case& c : cases) {
        restart();
        for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
            shots.shotX[slot] = -7000;  // idle slots drifted far away
            shots.shotY[slot] = 9000;
        }
        for (int32_t slot : c.activeSlots) placeShot(slot, 100, 300, 128);
        shots.shotCursor = c.cursor;
        // One tick short of ready, so this call reaches 11 and tries to fire.
        shots.fireCooldown = 10;
        tank.turretAngle = 64;
        controlFlags.keyFire = true;
        updateShots();

        SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor);
        EXPECT_EQ(shots.shotCursor, c.expectedCursor);
        // A blocked attempt keeps the full count, so the next tick can try again without a new
        // reload.
        EXPECT_EQ(shots.fireCooldown, c.firedSlot ? 0 : 11);
        for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
            if (slot == c.firedSlot) {
                EXPECT_TRUE(shots.shotActive[slot]);
                EXPECT_EQ(shots.shotAngle[slot], 64);
                // The muzzle is at 318, 238 and heading 64 flies ten pixels left. The far-off
                // position left in the idle slot must not show through.
                EXPECT_EQ(shots.shotX[slot], 308);  // fired and moved one flight step
                EXPECT_EQ(shots.shotY[slot], 238);
            } else {
                const bool wasActive =
                    std::ranges::find(c.activeSlots, slot) != c.activeSlots.end();
                EXPECT_EQ(shots.shotActive[slot], wasActive) << "slot " << slot;
            }
        }
    }
}

TEST_F(ShotsTest, BlockedAtSlotOneTheNextAttemptTriesSlotTwo) {
    placeShot(1, 100, 300, 128);
    shots.shotCursor = 10;
    shots.fireCooldown = 10;
    controlFlags.keyFire = true;
    updateShots();
    EXPECT_EQ(shots.shotCursor, 1);
    EXPECT_FALSE(shots.shotActive[10]);
    // The reload is still complete, so this call tries again at once: the cursor goes from 1 to
    // the free slot 2.
    updateShots();
    EXPECT_EQ(shots.shotCursor, 2);
    EXPECT_TRUE(shots.shotActive[2]);
}

TEST_F(ShotsTest, FlightStepFollowsTheShotHeadingTruncated) {
    struct Case {
        int32_t angle;
        int32_t dx;
        int32_t dy;
    };
    // Heading 0 points up and angles grow anticlockwise, 256 to a full turn. A diagonal such as 32
    // moves seven pixels on each axis. Heading 1 has too little sideways movement to count, while
    // 4 and its mirror 252 move one pixel left and right.
    const Case cases[] = {
        {0, 0, -10}, {64, -10, 0}, {128, 0, 10}, {192, 10, 0},  {32, -7, -7},
        {96, -7, 7}, {1, 0, -10},  {4, -1, -10}, {252, 1, -10},
    };
    for (const Case& c : cases) {
        restart();
        placeShot(2, 300, 200, c.angle);
        tank.turretAngle = 64;  // the turret does not steer a flying shot
        updateShots();
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(shots.shotX[2], 300 + c.dx);
        EXPECT_EQ(shots.shotY[2], 200 + c.dy);
    }
}

TEST_F(ShotsTest, NewShotIsFirstDrawnOneStepFromTheMuzzle) {
    shots.fireCooldown = 10;
    controlFlags.keyFire = true;
    shots.shotX[3] = 50;  // an idle slot is neither moved nor drawn
    shots.shotY[3] = 50;
    updateShots();
    EXPECT_EQ(shots.shotX[1], 318);
    EXPECT_EQ(shots.shotY[1], 228);
    EXPECT_TRUE(shotDrawnNear(318, 228));
    // The image is 8 pixels wide and high with its top left corner at the shot's position, so 325,
    // 235 is its last pixel and row 236 is already ground.
    EXPECT_TRUE(shotDrawnNear(325, 235));
    EXPECT_FALSE(shotDrawnNear(318, 236));
    EXPECT_EQ(shots.shotX[3], 50);
    EXPECT_FALSE(shotDrawnNear(50, 50));
}

TEST_F(ShotsTest, ShotsLeaveAfterBeingDrawnBeyondTheScreenEdge) {
    struct Case {
        int32_t x;  // after this tick's flight step
        int32_t y;
        int32_t angle;
        bool staysActive;
        bool visible;
    };
    // A shot stays active from -5 up to 640 across and 480 down, both ends included. At -6 it is
    // still drawn in the tick that retires it, so drawing comes before the edge check.
    const Case cases[] = {
        {640, 190, 0, true, false}, {641, 190, 0, false, false},  {-5, 190, 0, true, true},
        {-6, 190, 0, false, true},  {100, 480, 128, true, false}, {100, 481, 128, false, false},
        {100, -5, 0, true, true},   {100, -6, 0, false, true},
    };
    for (const Case& c : cases) {
        restart();
        surface().Fill(kGround);
        // The shot is placed one step back along its heading, so that the flight step of this call
        // brings it exactly to the position under test.
        const int32_t backY = c.angle == 0 ? 10 : -10;
        placeShot(4, c.x, c.y + backY, c.angle);
        updateShots();
        SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y);
        ASSERT_EQ(shots.shotX[4], c.x);
        ASSERT_EQ(shots.shotY[4], c.y);
        EXPECT_EQ(shots.shotActive[4], c.staysActive);
        EXPECT_EQ(shotDrawnNear(c.x, c.y), c.visible);

        if (c.staysActive) continue;
        // The ground is repainted so that the retired shot's last picture is gone; the next tick
        // must neither move nor draw it.
        surface().Fill(kGround);
        updateShots();
        EXPECT_EQ(shots.shotY[4], c.y);
        EXPECT_FALSE(shotDrawnNear(c.x, c.y));
    }
}

}  // namespace
}  // namespace quarn::testing
