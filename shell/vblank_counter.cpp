/*
 * Counts time with the performance counter, or in milliseconds with timeGetTime when no positive
 * frequency is reported.
 */
#include "shell/vblank_counter.h"

#include "core/system_counters.h"

namespace quarn {

VBlankCounter::VBlankCounter() {
    int64_t frequency = 0;
    usesPerfCounter_ = systemCounters.queryPerformanceFrequency &&
                       systemCounters.queryPerformanceFrequency(frequency) && frequency > 0;
    if (usesPerfCounter_) {
        frequency_ = frequency;
    } else if (systemCounters.timeGetTime) {
        // Starting point, so the first now() adds only the time since construction.
        lastMs_ = systemCounters.timeGetTime();
    }
}

int64_t VBlankCounter::now() {
    if (usesPerfCounter_) return systemCounters.queryPerformanceCounter();
    if (!systemCounters.timeGetTime) return 0;
    // Unsigned differences carry the count across the wrap after 49.7 days.
    const uint32_t ms = systemCounters.timeGetTime();
    // Needs calls less than one wrap apart; going from 4294967290 to 4 adds 10.
    totalMs_ += ms - lastMs_;
    lastMs_ = ms;
    return totalMs_;
}

}  // namespace quarn
