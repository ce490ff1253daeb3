#pragma once
// The player's tank: the world offset that every layer draws the world with, the
// driving state, the shot slots and the offset saved by the collision step.

#include <array>
#include <cstdint>

namespace quarn {

// World point (x, y) has view coordinates (x + scrollX, y + scrollY); the view
// centre, screen (320, 240), is the view origin. The tank stands at (-scrollX, -scrollY).
inline float scrollX = 0.0f;
inline float scrollY = 0.0f;

struct TankState {
    int32_t speed = 0;        // negative drives forward, positive backward
    int32_t step = 0;         // per-tick displacement factor from speed
    int32_t hullAngle = 0;    // 1/256 turns, 0 up the screen, 64 left; 0..252 between ticks
    int32_t turretAngle = 0;  // absolute heading of the turret
    int32_t hullFrame = 0;    // 1, 2 or 3 once the game has started
    bool throttle = false;    // up or down acted in the latest key handling
};
inline TankState tank;

inline constexpr int32_t kShotSlots = 10;

// Ten slots numbered 1..10 (element 0 unused), screen coordinates of the shot
// image's top-left corner.
struct ShotTable {
    std::array<int32_t, kShotSlots + 1> shotX{};
    std::array<int32_t, kShotSlots + 1> shotY{};
    std::array<int32_t, kShotSlots + 1> shotAngle{};
    std::array<bool, kShotSlots + 1> shotActive{};
    int32_t shotCursor = 0;    // the slot last chosen for firing
    int32_t fireCooldown = 0;  // ticks since the last shot
};
inline ShotTable shots;

// The world offset at the end of the previous tick's collision step.
inline float prevScrollX = 0.0f;
inline float prevScrollY = 0.0f;

inline void resetTankState() {
    scrollX = scrollY = 0.0f;
    tank = TankState{};
    shots = ShotTable{};
    prevScrollX = prevScrollY = 0.0f;
}

}  // namespace quarn
