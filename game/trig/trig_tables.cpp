#include "trig/trig_tables.h"

#include <cmath>
#include <numbers>

#include "core/checked_math.h"
#include "form/game_state.h"

namespace quarn {

namespace {

// 256 times the cosine or sine of entry i, truncated toward zero, never rounded.
// Double precision is off by less than 1e-12 here, so it settles every entry whose
// value lies farther than that from a whole number. The few that lie closer (the
// quarter turns, and any other near miss) are worked out in extended precision,
// which keeps every product clear of the whole numbers it must not round across.
// Only those few pay for it: where long double is done in software, as in the
// browser, a whole table of it costs more than the rest of start-up.
template <typename Function>
int32_t scaledTruncated(int32_t i, Function function) {
    const double fast = 256.0 * function(static_cast<double>(i) * std::numbers::pi / 1024.0);
    if (std::fabs(fast - std::round(fast)) > 1e-9) return truncToInt32(fast);
    const long double x = static_cast<long double>(i) * std::numbers::pi_v<long double> / 1024.0L;
    return truncToInt32(static_cast<double>(256.0L * function(x)));
}

}  // namespace

void buildTrigTables() {
    for (int32_t i = 0; i < kTrigEntries; ++i) {
        game.cosTable[i] = scaledTruncated(i, [](auto x) { return std::cos(x); });
        game.sinTable[i] = scaledTruncated(i, [](auto x) { return std::sin(x); });
    }
}

}  // namespace quarn
