/*
 * Measures the time between ticks into frameClock. startFrameClock chooses a counter, its unit and
 * the first reading, so it must run before advanceFrameClock, which turns the distance from the
 * previous reading into frameSeconds.
 */
#include "shell/frame_clock.h"

#include "core/system_counters.h"

namespace quarn {

void startFrameClock() {
    frameClock.usesPerfCounter = false;
    int64_t frequency = 0;
    // A frequency of 0 or less falls back to milliseconds, as the unit is found by dividing by it.
    if (systemCounters.queryPerformanceFrequency &&
        systemCounters.queryPerformanceFrequency(frequency) && frequency > 0) {
        frameClock.usesPerfCounter = true;
        frameClock.secondsPerTick = 1.0 / static_cast<double>(frequency);
        frameClock.lastCount = systemCounters.queryPerformanceCounter();
    } else {
        frameClock.lastCount = systemCounters.timeGetTime();
        frameClock.secondsPerTick = 0.001;
    }
}

void advanceFrameClock() {
    frameClock.nowCount = frameClock.usesPerfCounter
                              ? systemCounters.queryPerformanceCounter()
                              : static_cast<int64_t>(systemCounters.timeGetTime());
    // Subtracting unsigned avoids signed overflow, and the cast back restores the sign: 1000 to
    // 1016 ms gives 16, so 0.016 s.
    const auto elapsed = static_cast<int64_t>(static_cast<uint64_t>(frameClock.nowCount) -
                                              static_cast<uint64_t>(frameClock.lastCount));
    // The millisecond counter wraps after about 49.7 days; the one tick across the
    // wrap would otherwise see minus 2^32 ms and drive the tank far backwards.
    const bool acrossMillisecondWrap = !frameClock.usesPerfCounter && elapsed < 0;
    frameClock.frameSeconds =
        acrossMillisecondWrap ? 0.0 : static_cast<double>(elapsed) * frameClock.secondsPerTick;
    frameClock.lastCount = frameClock.nowCount;
}

}  // namespace quarn
