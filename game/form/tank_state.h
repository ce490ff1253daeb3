#pragma once
// The player's tank as the game keeps it (form/game_state.h): the driving state and
// the shot slots.

#include <array>
#include <cstdint>

namespace quarn {

struct TankState {
    int32_t speed = 0;        // negative drives forward, positive backward
    int32_t step = 0;         // per-tick displacement factor from speed
    int32_t hullAngle = 0;    // 1/256 turns, 0 up the screen, 64 left; 0..252 between ticks
    int32_t turretAngle = 0;  // absolute heading of the turret
    int32_t hullFrame = 0;    // 1, 2 or 3 once the game has started
    bool throttle = false;    // up or down acted in the latest key handling
};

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

}  // namespace quarn
