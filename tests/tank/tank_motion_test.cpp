/*
 * Checks moveTank, which runs one tick of driving. The order within the tick shapes most of the
 * expected numbers: friction and the creep stop act on the old speed, the step is taken from the
 * result, the world and the shots shift along the old heading, and then the keys change speed and
 * angles before the snap and the wrap. A key therefore shows in the speed at once, but in the
 * movement one tick later. Forward speeds are negative. Tests set the state in game, call moveTank
 * once per tick and read it back, with restart() between the cases of a table.
 */
#include "tank/tank_motion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "form/control_flags.h"
#include "form/game_state.h"
#include "tank_fixture.h"

namespace quarn::testing {
namespace {

class TankMotionTest : public TankFixture {
protected:
    static void runTicks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) moveTank();
    }

    // End-of-tick speeds of the next `count` ticks.
    static std::vector<int32_t> speedsOverTicks(int32_t count) {
        // Taking the speeds moves the tank, so a second call goes on from where the first one
        // ended.
        std::vector<int32_t> speeds;
        for (int32_t i = 0; i < count; ++i) {
            moveTank();
            speeds.push_back(game.tank.speed);
        }
        return speeds;
    }
};

// The speed is the value after the keys, while the step comes from the speed after friction in the
// same tick, so the two do not match directly.
struct SpeedCheckpoint {
    int32_t tick;
    int32_t endSpeed;
    int32_t step;
};

void expectCheckpoints(const std::vector<SpeedCheckpoint>& checkpoints) {
    int32_t tick = 0;
    for (const SpeedCheckpoint& checkpoint : checkpoints) {
        // Ticks are counted from the call, and the list has to be in rising order: a checkpoint
        // that lies behind would be compared without any further movement.
        while (tick < checkpoint.tick) {
            moveTank();
            ++tick;
        }
        SCOPED_TRACE(tick);
        EXPECT_EQ(game.tank.speed, checkpoint.endSpeed);
        EXPECT_EQ(game.tank.step, checkpoint.step);
    }
}

TEST_F(TankMotionTest, HoldingUpFromRestAcceleratesToFullForwardThrottle) {
    // Each tick friction takes 2 and the key adds 3, a gain of one. On tick 10 the speed goes from
    // -11 to -9, giving step -3, and ends at -12. The step is the whole part of the square root,
    // with the sign of the speed.
    game.controlFlags.keyUp = true;
    // The step changes where the speed after friction reaches 4, 9, 16, 25, 36 and 49.
    expectCheckpoints({{1, -3, 0},
                       {2, -4, -1},
                       {4, -6, -1},
                       {5, -7, -2},
                       {9, -11, -2},
                       {10, -12, -3},
                       {16, -18, -3},
                       {17, -19, -4},
                       {25, -27, -4},
                       {26, -28, -5},
                       {36, -38, -5},
                       {37, -39, -6},
                       {49, -51, -6},
                       {50, -52, -7},
                       {51, -53, -7},
                       {52, -53, -7},
                       {80, -53, -7}});
}

TEST_F(TankMotionTest, HoldingDownFromRestAcceleratesToFullReverse) {
    game.controlFlags.keyDown = true;
    // The same gain of one as forwards, with a lower ceiling: the speed settles at 38, where
    // friction leaves 35 and the step stays 5.
    expectCheckpoints(
        {{1, 3, 0}, {2, 4, 1}, {25, 27, 4}, {26, 28, 5}, {36, 38, 5}, {37, 38, 5}, {60, 38, 5}});
}

TEST_F(TankMotionTest, ReleasingFullForwardThrottleComesToRestByEvenSpeeds) {
    game.controlFlags.keyUp = true;
    runTicks(60);
    game.controlFlags.keyUp = false;

    std::vector<int32_t> expected;
    // From -53 the first coasting tick gives -50 and not -51, because the speed is limited before
    // friction takes its 2. From there the speed stays even and reaches 0 without the creep stop.
    for (int32_t speed = -50; speed <= 0; speed += 2) expected.push_back(speed);
    expected.push_back(0);
    EXPECT_EQ(speedsOverTicks(static_cast<int32_t>(expected.size())), expected);
}

TEST_F(TankMotionTest, ReleasingFullReverseStopsFromThreeByTheCreepStop) {
    game.controlFlags.keyDown = true;
    runTicks(40);
    game.controlFlags.keyDown = false;

    std::vector<int32_t> expected;
    // From 38 the limit and friction give 35, so the speeds are odd. Friction would turn 3 into 1,
    // but with no key held in the tick before, the creep stop makes it 0.
    for (int32_t speed = 35; speed >= 3; speed -= 2) expected.push_back(speed);
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(speedsOverTicks(static_cast<int32_t>(expected.size())), expected);
}

TEST_F(TankMotionTest, OneTickTapCreepsOneStepThenStops) {
    game.controlFlags.keyUp = true;
    moveTank();
    EXPECT_EQ(game.tank.speed, -3);
    EXPECT_EQ(game.tank.step, 0);
    // The step was taken while the speed was still 0, so the first tick of the key does not move
    // the world.
    EXPECT_EQ(game.scrollY, 0.0f);

    game.controlFlags.keyUp = false;
    moveTank();  // -1 after friction survives: up was held in the previous tick
    EXPECT_EQ(game.tank.speed, -1);
    EXPECT_EQ(game.tank.step, -1);
    // One step moves the world 1.28 units at 30 ticks per second; the larger distances in these
    // tests are multiples of it.
    EXPECT_FLOAT_EQ(game.scrollY, 1.28f);
    EXPECT_FALSE(game.tank.throttle);

    // Throttle was cleared in the last tick, so the creep stop now applies and the crawl ends
    // without another step.
    moveTank();
    EXPECT_EQ(game.tank.speed, 0);
    EXPECT_EQ(game.tank.step, 0);
    EXPECT_FLOAT_EQ(game.scrollY, 1.28f);
}

TEST_F(TankMotionTest, UpAndDownTogetherCancelButStillCountAsThrottle) {
    game.tank.speed = -20;
    // Frame 2 is the middle of the cycle, so one step forward and one back cancel without a wrap
    // at either end.
    game.tank.hullFrame = 2;
    game.controlFlags.keyUp = true;
    game.controlFlags.keyDown = true;
    moveTank();
    EXPECT_EQ(game.tank.speed, -18);
    EXPECT_EQ(game.tank.hullFrame, 2);
    EXPECT_TRUE(game.tank.throttle);

    game.tank.speed = -1;  // a crawl survives friction and the creep stop while throttle is set
    moveTank();
    EXPECT_EQ(game.tank.speed, -1);
    EXPECT_EQ(game.tank.step, -1);
}

TEST_F(TankMotionTest, HullFrameCyclesOnePerTickWhileDrivingByKey) {
    struct Case {
        bool up;
        bool down;
        int32_t startSpeed;
        std::vector<int32_t> frames;
    };
    // Reverse counts the frames up and forward counts them down, both starting from 1. The row
    // that begins at -53 shows the same pace as the one from rest, so the speed plays no part.
    const Case cases[] = {
        {false, true, 0, {2, 3, 1, 2, 3, 1}},
        {true, false, 0, {3, 2, 1, 3, 2, 1}},
        {true, false, -53, {3, 2, 1, 3, 2, 1}},
        {false, false, -50, {1, 1, 1, 1, 1, 1}},  // coasting leaves the frame alone
    };
    for (const Case& c : cases) {
        restart();
        game.controlFlags.keyUp = c.up;
        game.controlFlags.keyDown = c.down;
        game.tank.speed = c.startSpeed;
        std::vector<int32_t> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            moveTank();
            frames.push_back(game.tank.hullFrame);
        }
        EXPECT_EQ(frames, c.frames) << "up " << c.up << " down " << c.down;
    }
}

struct TurnCase {
    const char* keys;
    int32_t hullAngle;
    int32_t turretAngle;
    int32_t expectedHull;
    int32_t expectedTurret;
};

// Holds exactly the keys named: ^ up, v down, < left, > right, A and D.
void holdKeys(std::string_view keys) {
    const auto held = [keys](char key) { return keys.find(key) != std::string_view::npos; };
    // All flags are cleared first, so keys from an earlier call do not stay held; an empty string
    // releases everything.
    game.controlFlags = ControlFlags{};
    game.controlFlags.keyUp = held('^');
    game.controlFlags.keyDown = held('v');
    game.controlFlags.keyLeft = held('<');
    game.controlFlags.keyRight = held('>');
    game.controlFlags.keyA = held('A');
    game.controlFlags.keyD = held('D');
}

TEST_F(TankMotionTest, TurningKeysAndTheNonModularWrap) {
    // Left and right turn hull and turret together by 4, while A and D turn the turret alone by 8.
    // With "<A" the turret gets both, 100 + 4 + 8 = 112. Anything above 252 becomes 0 and anything
    // below 0 becomes 252, whatever the overshoot.
    const TurnCase cases[] = {
        {"<", 100, 100, 104, 104}, {">", 100, 100, 96, 96},    {"D", 100, 100, 100, 92},
        {"A", 100, 100, 100, 108}, {"<>", 100, 100, 100, 100}, {"<A", 100, 100, 104, 112},
        {"<", 252, 252, 0, 0},    // 256 lies in no snap window and wraps to 0
        {">", 0, 0, 252, 252},    // -4 wraps to 252
        {">", 2, 6, 252, 2},      // -2 wraps to 252 as well, not to 254
        {"A", 100, 250, 100, 0},  // 258 wraps to 0, not to 2
        {"D", 100, 4, 100, 252},   {"AD", 100, 252, 100, 252},  // 244 then 252 again: the wrap
                                                                // comes after all keys
    };
    for (const TurnCase& c : cases) {
        restart();
        holdKeys(c.keys);
        game.tank.hullAngle = c.hullAngle;
        game.tank.turretAngle = c.turretAngle;
        moveTank();
        SCOPED_TRACE(::testing::Message()
                     << c.keys << " from " << c.hullAngle << "/" << c.turretAngle);
        EXPECT_EQ(game.tank.hullAngle, c.expectedHull);
        EXPECT_EQ(game.tank.turretAngle, c.expectedTurret);
    }
}

TEST_F(TankMotionTest, SnapOnlyAboveTwentyOrBelowMinusThirtyFive) {
    struct Case {
        const char* keys;
        int32_t startSpeed;
        int32_t endSpeed;
        bool snaps;
    };
    // The speed after the keys decides. Coasting from 23 ends at 21 and snaps, while 22 ends at 20
    // and does not. With down held, 20 becomes 18 and then 21, so it snaps as well.
    const Case cases[] = {
        {"", 22, 20, false},  {"", 23, 21, true},  {"", -37, -35, false},  {"", -38, -36, true},
        {"v", 19, 20, false}, {"v", 20, 21, true}, {"^", -34, -35, false}, {"^", -35, -36, true},
    };
    for (const Case& c : cases) {
        restart();
        holdKeys(c.keys);
        game.tank.speed = c.startSpeed;
        // Both angles are 4 past and 12 past a multiple of 32. The turret is outside its own snap
        // range and still moves, because it takes over the hull's change.
        game.tank.hullAngle = 4;
        game.tank.turretAngle = 44;
        moveTank();
        SCOPED_TRACE(::testing::Message() << "speed " << c.startSpeed << " keys " << c.keys);
        EXPECT_EQ(game.tank.speed, c.endSpeed);
        EXPECT_EQ(game.tank.hullAngle, c.snaps ? 3 : 4);
        EXPECT_EQ(game.tank.turretAngle, c.snaps ? 43 : 44);
    }
}

// Within 7 of a multiple of 32 the hull is pulled one unit towards it, the turret
// along with it; on a multiple or 8 or more away nothing moves.
TEST_F(TankMotionTest, SnapPullsEveryHeadingTowardsTheNearestEighthTurn) {
    for (int32_t angle = 0; angle <= 252; ++angle) {
        restart();
        // Friction leaves -38, still fast enough to snap, and no key is held, so the snap is the
        // one thing that can turn the hull.
        game.tank.speed = -40;
        game.tank.hullAngle = angle;
        game.tank.turretAngle = 100;
        moveTank();

        const int32_t offset = angle % 32;
        int32_t change = 0;
        if (offset > 0 && offset < 8) change = -1;
        if (offset > 24) change = +1;
        // Of these headings just 252 reaches the wrap: its offset is 28, so it is pulled up to 253
        // and becomes 0. The turret still turns by the single unit, to 101.
        const int32_t expectedHull = angle + change > 252 ? 0 : angle + change;
        SCOPED_TRACE(angle);
        EXPECT_EQ(game.tank.hullAngle, expectedHull);
        EXPECT_EQ(game.tank.turretAngle, 100 + change);
    }
}

TEST_F(TankMotionTest, FullThrottleSnapsOneUnitPerTick) {
    struct Case {
        int32_t hullAngle;
        std::vector<int32_t> hulls;
        std::vector<int32_t> turrets;
    };
    // The pull ends on the multiple: 4 goes down to 0 in four ticks and stays. Offsets 8 and 24
    // are the first ones outside the snap range on either side, so full speed alone does not move
    // them.
    const Case cases[] = {
        {4, {3, 2, 1, 0, 0}, {19, 18, 17, 16, 16}},
        {8, {8, 8, 8, 8, 8}, {20, 20, 20, 20, 20}},
        {24, {24, 24, 24, 24, 24}, {20, 20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        restart();
        game.controlFlags.keyUp = true;
        // At -53 with up held, each tick ends at -53 again, so the snap condition holds
        // throughout.
        game.tank.speed = -53;
        game.tank.throttle = true;
        game.tank.hullAngle = c.hullAngle;
        game.tank.turretAngle = 20;
        std::vector<int32_t> hulls, turrets;
        for (size_t i = 0; i < c.hulls.size(); ++i) {
            moveTank();
            hulls.push_back(game.tank.hullAngle);
            turrets.push_back(game.tank.turretAngle);
        }
        SCOPED_TRACE(c.hullAngle);
        EXPECT_EQ(hulls, c.hulls);
        EXPECT_EQ(turrets, c.turrets);
    }
}

TEST_F(TankMotionTest, CoastingSnapsOnlyWhileFasterThanMinusThirtyFive) {
    game.tank.speed = -40;
    game.tank.hullAngle = 5;
    // The second tick ends at -36 and still snaps. The third ends at -34, so the hull stays at 3,
    // short of the multiple.
    const int32_t expectedSpeeds[] = {-38, -36, -34, -32};
    const int32_t expectedHulls[] = {4, 3, 3, 3};
    for (int32_t i = 0; i < 4; ++i) {
        moveTank();
        EXPECT_EQ(game.tank.speed, expectedSpeeds[i]) << "tick " << i + 1;
        EXPECT_EQ(game.tank.hullAngle, expectedHulls[i]) << "tick " << i + 1;
    }
}

TEST_F(TankMotionTest, WorldMovesAlongTheHeadingScaledByFrameTime) {
    struct Case {
        int32_t hullAngle;
        int32_t startSpeed;  // -52 gives step -7 after friction, 37 gives step 5
        double frameSeconds;
        float scrollX;
        float scrollY;
    };
    // The world moves against the tank: driving forward at heading 0 raises scrollY by 7 times
    // 1.28, which is 8.96. Doubling the frame time doubles the distance, and a frame time of zero
    // moves nothing. At heading 32 each axis gets about 0.707 of it.
    const Case cases[] = {
        {0, -52, kReferenceFrameSeconds, 0.0f, 8.96f},
        {64, -52, kReferenceFrameSeconds, 8.96f, 0.0f},
        {128, -52, kReferenceFrameSeconds, 0.0f, -8.96f},
        {32, -52, kReferenceFrameSeconds, 6.335f, 6.335f},
        {0, 37, kReferenceFrameSeconds, 0.0f, -6.4f},
        {192, 37, kReferenceFrameSeconds, 6.4f, 0.0f},
        {0, -52, 2 * kReferenceFrameSeconds, 0.0f, 17.92f},
        {0, -52, 0.0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        restart();
        game.frameClock.frameSeconds = c.frameSeconds;
        game.tank.speed = c.startSpeed;
        game.tank.hullAngle = c.hullAngle;
        moveTank();
        SCOPED_TRACE(::testing::Message() << "heading " << c.hullAngle << " speed " << c.startSpeed
                                          << " seconds " << c.frameSeconds);
        EXPECT_FLOAT_EQ(game.scrollX, c.scrollX);
        EXPECT_FLOAT_EQ(game.scrollY, c.scrollY);
    }
}

TEST_F(TankMotionTest, WorldAndShotsMoveAlongTheHeadingBeforeThisTicksTurn) {
    // Friction leaves 20, whose root is cut to 4, and 20 is still within the limit for no snap.
    game.tank.speed = 22;  // step 4, too slow to snap
    game.tank.hullAngle = 64;
    game.shots.shotX[1] = 100;
    game.shots.shotY[1] = 100;
    game.controlFlags.keyLeft = true;
    moveTank();
    EXPECT_EQ(game.tank.hullAngle, 68);
    EXPECT_FLOAT_EQ(game.scrollX, -5.12f);
    // At the new heading of 68 there would be some vertical movement, so an exact zero shows that
    // the turn came afterwards.
    EXPECT_EQ(game.scrollY, 0.0f);
    // The shot follows the world by whole pixels: 5.12 to the left becomes 5.
    EXPECT_EQ(game.shots.shotX[1], 95);
    EXPECT_EQ(game.shots.shotY[1], 100);
}

TEST_F(TankMotionTest, ShiftShotsMovesEverySlotByTheTruncatedStep) {
    struct Case {
        int32_t hullAngle;
        int32_t startSpeed;
        int32_t shotX;
        int32_t shotY;
    };
    // Each axis is cut toward zero by itself. With step 5 at heading 96, 4.525 gives 4 pixels left
    // and 4 down, so 100, 200 becomes 96, 204.
    const Case cases[] = {
        {0, -52, 100, 208},   // 8.96 truncates to 8
        {4, -52, 100, 208},   // 0.875 truncates to 0
        {32, -52, 106, 206},  // 6.335
        {32, 37, 96, 196},    // 4.525
        {96, 37, 96, 204},    // -4.525 truncates toward zero
        {0, 0, 100, 200},
    };
    for (const Case& c : cases) {
        restart();
        game.frameClock.frameSeconds = 0.0;  // the shift does not depend on the frame time
        game.tank.speed = c.startSpeed;
        game.tank.hullAngle = c.hullAngle;
        for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
            game.shots.shotX[slot] = 100;
            game.shots.shotY[slot] = 200;
        }
        // One active slot among idle ones: the shift has to treat both alike, as idle slots drift
        // too.
        game.shots.shotActive[3] = true;
        moveTank();
        SCOPED_TRACE(::testing::Message()
                     << "heading " << c.hullAngle << " speed " << c.startSpeed);
        EXPECT_EQ(game.scrollX, 0.0f);
        EXPECT_EQ(game.scrollY, 0.0f);
        for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
            EXPECT_EQ(game.shots.shotX[slot], c.shotX) << "slot " << slot;
            EXPECT_EQ(game.shots.shotY[slot], c.shotY) << "slot " << slot;
        }
    }
}

TEST_F(TankMotionTest, IdleShotSlotsDriftingForeverWrapAround) {
    game.tank.speed = -52;
    game.tank.hullAngle = 32;
    game.shots.shotX[5] = INT32_MAX - 2;
    game.shots.shotY[5] = INT32_MAX;
    moveTank();
    // The shift is 6 on each axis, as 6.335 is cut. INT32_MAX - 2 + 6 is 4 past the maximum, which
    // wraps to INT32_MIN + 3, so the addition must not be a plain signed one, whose overflow is
    // undefined.
    EXPECT_EQ(game.shots.shotX[5], INT32_MIN + 3);
    EXPECT_EQ(game.shots.shotY[5], INT32_MIN + 5);
}

}  // namespace
}  // namespace quarn::testing
