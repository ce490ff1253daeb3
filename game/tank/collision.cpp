#include "tank/collision.h"

#include <algorithm>
#include <cstdint>

#include "core/checked_math.h"
#include "form/game_state.h"

namespace quarn {

namespace {

// The tank's footprint, the same for every heading: the open square
// -17 < x < 18, -17 < y < 18 in view coordinates.
constexpr double kFootprintLow = -17.0;
constexpr double kFootprintHigh = 18.0;

// Only buildings standing on the ground, base scale exactly 1, block the tank.
bool blocksTank(int32_t i) {
    const Buildings& b = game.level.BuildingTable;
    if (b.bu[i] == 0 || b.au[i] != 1.0f) return false;
    const double left = static_cast<double>(b.xu[i]) + static_cast<double>(game.scrollX);
    const double top = static_cast<double>(b.yu[i]) + static_cast<double>(game.scrollY);
    return left < kFootprintHigh && top + b.hu[i] > kFootprintLow && top < kFootprintHigh &&
           left + b.bu[i] > kFootprintLow;
}

}  // namespace

void collideWithBuildings() {
    if (game.level.anz <= 0) return;
    // Later buildings are tested against the restored offset; each further hit
    // slows the tank again.
    const int32_t count = std::min(game.level.anz, kMaxBuildings);
    for (int32_t i = 1; i <= count; ++i) {
        if (!blocksTank(i)) continue;
        game.scrollX = game.prevScrollX;
        game.scrollY = game.prevScrollY;
        game.tank.speed = truncToInt32(game.tank.speed / 1.5);
    }
    game.prevScrollX = game.scrollX;
    game.prevScrollY = game.scrollY;
}

}  // namespace quarn
