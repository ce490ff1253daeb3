#include "tank/tank_motion.h"

#include <array>
#include <cstdint>

#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "form/game_state.h"
#include "form/tank_pictures.h"
#include "core/checked_math.h"
#include "tank/shots.h"
#include "trig/trig_tables.h"

namespace quarn {

namespace {

constexpr int32_t kMaxReverseSpeed = 35;
constexpr int32_t kMaxForwardSpeed = -50;
constexpr int32_t kThrottleStep = 3;
constexpr int32_t kTurnStep = 4;
constexpr int32_t kTurretTurnStep = 8;
constexpr int32_t kLastHeading = 252;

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
    if (game.tank.speed > 1) game.tank.speed -= 2;
    if (game.tank.speed < -1) game.tank.speed += 2;
}

// A crawl of one unit only survives while up or down was held in the last tick.
void applyCreepStop() {
    if (game.tank.throttle) return;
    if (game.tank.speed == 1) game.tank.speed = 0;
    if (game.tank.speed == -1) game.tank.speed = 0;
}

void clampSpeed() {
    if (game.tank.speed > kMaxReverseSpeed) game.tank.speed = kMaxReverseSpeed;
    if (game.tank.speed < kMaxForwardSpeed) game.tank.speed = kMaxForwardSpeed;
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
    const int32_t index = 8 * game.tank.hullAngle;
    const double s = game.sinTable[index];
    const double c = game.cosTable[index];
    const double timeScale = game.frameClock.frameSeconds;
    game.scrollX =
        toSingle(static_cast<double>(game.scrollX) - (s / 200 * game.tank.step * timeScale * 30));
    game.scrollY =
        toSingle(static_cast<double>(game.scrollY) - (c / 200 * game.tank.step * timeScale * 30));
}

void turn(int32_t hullChange, int32_t turretChange) {
    game.tank.hullAngle += hullChange;
    game.tank.turretAngle += turretChange;
}

void applyKeys() {
    game.tank.throttle = false;
    if (game.controlFlags.keyDown) {
        game.tank.throttle = true;
        game.tank.speed += kThrottleStep;
        ++game.tank.hullFrame;
        if (game.tank.hullFrame == kHullFrames + 1) game.tank.hullFrame = 1;
    }
    if (game.controlFlags.keyUp) {
        game.tank.throttle = true;
        game.tank.speed -= kThrottleStep;
        --game.tank.hullFrame;
        if (game.tank.hullFrame == 0) game.tank.hullFrame = kHullFrames;
    }
    if (game.controlFlags.keyLeft) turn(kTurnStep, kTurnStep);
    if (game.controlFlags.keyRight) turn(-kTurnStep, -kTurnStep);
    if (game.controlFlags.keyD) turn(0, -kTurretTurnStep);
    if (game.controlFlags.keyA) turn(0, kTurretTurnStep);
}

void snapHeading() {
    if (!(game.tank.speed > kSnapAboveReverseSpeed || game.tank.speed < kSnapBelowForwardSpeed))
        return;
    for (const SnapWindow& window : kSnapWindows) {
        if (game.tank.hullAngle > window.above && game.tank.hullAngle < window.below)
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
    game.tank.step = stepForSpeed(game.tank.speed);
    moveWorld();
    shiftShots();
    applyKeys();
    snapHeading();
    game.tank.hullAngle = wrappedHeading(game.tank.hullAngle);
    game.tank.turretAngle = wrappedHeading(game.tank.turretAngle);
}

}  // namespace quarn
