/*
 * Picks one counter on construction and reads it on demand, adding up millisecond differences in
 * 64 bits where that counter is the fallback.
 */
#include "shell/vblank_counter.h"

#include <optional>

#include "core/system_counters.h"

namespace quarn {

VBlankCounter::VBlankCounter() {
    const std::optional<int64_t> frequency = highResolutionFrequency();
    usesPerfCounter_ = frequency.has_value();
    if (frequency) {
        frequency_ = *frequency;
    } else if (systemCounters.timeGetTime) {
        lastMs_ = systemCounters.timeGetTime();
    }
}

int64_t VBlankCounter::now() {
    if (usesPerfCounter_) return systemCounters.queryPerformanceCounter();
    if (!systemCounters.timeGetTime) return 0;
    const uint32_t ms = systemCounters.timeGetTime();
    // Calls must come less than 2^32 ms (about 49.7 days) apart, or a whole wrap goes uncounted.
    totalMs_ += millisecondsBetween(lastMs_, ms);
    lastMs_ = ms;
    return totalMs_;
}

}  // namespace quarn
