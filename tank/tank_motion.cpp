#include "tank/tank_motion.h"

#include <array>
#include <cstdint>

#include "core/checked_math.h"
#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "tank/shots.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn {

namespace {

constexpr int32_t kMaxReverseSpeed = 35;
constexpr int32_t kMaxForwardSpeed = -50;
constexpr int32_t kThrottleStep = 3;
constexpr int32_t kTurnStep = 4;
constexpr int32_t kTurretTurnStep = 8;
constexpr int32_t kLastHeading = 252;
constexpr int32_t kHullFrames = 3;

// The tank runs true along the eighths of a turn only above these speeds.
constexpr int32_t kSnapAboveReverseSpeed = 20;
constexpr int32_t kSnapBelowForwardSpeed = -35;

// Open windows on the hull heading and the pull each one applies, tested in this
// order; no pull carries a heading into a later window.
struct SnapWindow {
    int32_t above;
    int32_t below;
    int32_t change;
};
constexpr std::array<SnapWindow, 16> kSnapWindows{{
    {0, 8, -1},
    {248, 256, +1},
    {32, 40, -1},
    {24, 32, +1},
    {64, 72, -1},
    {56, 64, +1},
    {96, 104, -1},
    {88, 96, +1},
    {128, 136, -1},
    {120, 128, +1},
    {160, 168, -1},
    {152, 160, +1},
    {192, 200, -1},
    {184, 192, +1},
    {224, 232, -1},
    {216, 224, +1},
}};

void applyFriction() {
    if (tank.speed > 1) tank.speed -= 2;
    if (tank.speed < -1) tank.speed += 2;
}

// A crawl of one unit only survives while up or down was held in the last tick.
void applyCreepStop() {
    if (tank.throttle) return;
    if (tank.speed == 1) tank.speed = 0;
    if (tank.speed == -1) tank.speed = 0;
}

void clampSpeed() {
    if (tank.speed > kMaxReverseSpeed) tank.speed = kMaxReverseSpeed;
    if (tank.speed < kMaxForwardSpeed) tank.speed = kMaxForwardSpeed;
}

int32_t integerSquareRoot(int32_t value) {
    int32_t root = 0;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

int32_t stepForSpeed(int32_t speed) {
    if (speed > 0) return integerSquareRoot(speed);
    if (speed < 0) return -integerSquareRoot(-speed);
    return 0;
}

// Moves the world under the tank along the heading the previous tick left, scaled
// to 30 ticks per second; stored back rounded to float.
void moveWorld() {
    const int32_t index = 8 * tank.hullAngle;
    const double s = sinTable[index];
    const double c = cosTable[index];
    const double timeScale = frameClock.frameSeconds;
    scrollX = toSingle(static_cast<double>(scrollX) - (s / 200 * tank.step * timeScale * 30));
    scrollY = toSingle(static_cast<double>(scrollY) - (c / 200 * tank.step * timeScale * 30));
}

void turn(int32_t hullChange, int32_t turretChange) {
    tank.hullAngle += hullChange;
    tank.turretAngle += turretChange;
}

void applyKeys() {
    tank.throttle = false;
    if (controlFlags.keyDown) {
        tank.throttle = true;
        tank.speed += kThrottleStep;
        ++tank.hullFrame;
        if (tank.hullFrame == kHullFrames + 1) tank.hullFrame = 1;
    }
    if (controlFlags.keyUp) {
        tank.throttle = true;
        tank.speed -= kThrottleStep;
        --tank.hullFrame;
        if (tank.hullFrame == 0) tank.hullFrame = kHullFrames;
    }
    if (controlFlags.keyLeft) turn(kTurnStep, kTurnStep);
    if (controlFlags.keyRight) turn(-kTurnStep, -kTurnStep);
    if (controlFlags.keyD) turn(0, -kTurretTurnStep);
    if (controlFlags.keyA) turn(0, kTurretTurnStep);
}

void snapHeading() {
    if (!(tank.speed > kSnapAboveReverseSpeed || tank.speed < kSnapBelowForwardSpeed)) return;
    for (const SnapWindow& window : kSnapWindows) {
        if (tank.hullAngle > window.above && tank.hullAngle < window.below)
            turn(window.change, window.change);
    }
}

// Not modular: anything past the last heading becomes 0, anything below 0 the last.
int32_t wrappedHeading(int32_t angle) {
    if (angle > kLastHeading) return 0;
    if (angle < 0) return kLastHeading;
    return angle;
}

}  // namespace

void moveTank() {
    applyFriction();
    applyCreepStop();
    clampSpeed();
    tank.step = stepForSpeed(tank.speed);
    moveWorld();
    shiftShots();
    applyKeys();
    snapHeading();
    tank.hullAngle = wrappedHeading(tank.hullAngle);
    tank.turretAngle = wrappedHeading(tank.turretAngle);
}

}  // namespace quarn
