#include "trig/trig_tables.h"

#include <cmath>
#include <numbers>

#include "core/checked_math.h"

namespace quarn {

void buildTrigTables() {
    // Extended precision keeps every product clear of the whole numbers it must not
    // round across; the tables are truncated toward zero, never rounded.
    constexpr long double kPi = std::numbers::pi_v<long double>;
    for (int32_t i = 0; i < kTrigEntries; ++i) {
        const long double x = static_cast<long double>(i) * kPi / 1024.0L;
        cosTable[i] = truncToInt32(static_cast<double>(256.0L * std::cos(x)));
        sinTable[i] = truncToInt32(static_cast<double>(256.0L * std::sin(x)));
    }
}

}  // namespace quarn
