/*
 * Gives the pacer a running count, in performance-counter ticks or in milliseconds. The
 * constructor makes that choice once and now() keeps to it.
 */
#include "shell/pacer_clock.h"

#include "platform/clock_source.h"

namespace quarn {

PacerClock::PacerClock() {
    int64_t frequency = 0;
    usesPerfCounter_ = systemClock.queryPerformanceFrequency &&
                       systemClock.queryPerformanceFrequency(frequency) && frequency > 0;
    if (usesPerfCounter_) {
        frequency_ = frequency;
    } else if (systemClock.timeGetTime) {
        lastMs_ = systemClock.timeGetTime();
    }
}

int64_t PacerClock::now() {
    if (usesPerfCounter_) return systemClock.queryPerformanceCounter();
    if (!systemClock.timeGetTime) return 0;
    // Unsigned differences carry the count across the wrap after 49.7 days.
    const uint32_t ms = systemClock.timeGetTime();
    // From 4294967290 to 10 the difference is 16, so the total keeps growing across the wrap.
    totalMs_ += ms - lastMs_;
    lastMs_ = ms;
    return totalMs_;
}

}  // namespace quarn
