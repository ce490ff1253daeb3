#include "tank/collision.h"

#include <algorithm>
#include <cstdint>

#include "core/checked_math.h"
#include "level/level_tables.h"
#include "tank/tank_state.h"

namespace quarn {

namespace {

// The tank's footprint, the same for every heading: the open square
// -17 < x < 18, -17 < y < 18 in view coordinates.
constexpr double kFootprintLow = -17.0;
constexpr double kFootprintHigh = 18.0;

// Only buildings standing on the ground, base scale exactly 1, block the tank.
bool blocksTank(int32_t i) {
    const Buildings& b = BuildingTable;
    if (b.bu[i] == 0 || b.au[i] != 1.0f) return false;
    const double left = static_cast<double>(b.xu[i]) + static_cast<double>(scrollX);
    const double top = static_cast<double>(b.yu[i]) + static_cast<double>(scrollY);
    return left < kFootprintHigh && top + b.hu[i] > kFootprintLow && top < kFootprintHigh &&
           left + b.bu[i] > kFootprintLow;
}

}  // namespace

void collideWithBuildings() {
    if (anz <= 0) return;
    // Later buildings are tested against the restored offset; each further hit
    // slows the tank again.
    const int32_t count = std::min(anz, kMaxBuildings);
    for (int32_t i = 1; i <= count; ++i) {
        if (!blocksTank(i)) continue;
        scrollX = prevScrollX;
        scrollY = prevScrollY;
        tank.speed = truncToInt32(tank.speed / 1.5);
    }
    prevScrollX = scrollX;
    prevScrollY = scrollY;
}

}  // namespace quarn
