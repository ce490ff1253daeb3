/*
 * Measures the seconds between ticks and leaves them in game.frameClock. Starting picks the
 * counter and its scale once and takes a first reading; each advance subtracts the last reading,
 * scales the difference and keeps the new reading for the next tick, so the start has to come
 * first.
 */
#include "shell/frame_clock.h"

#include <optional>

#include "form/game_state.h"
#include "core/system_counters.h"

namespace quarn {

void startFrameClock() {
    FrameClock& clock = game.frameClock;
    const std::optional<int64_t> frequency = highResolutionFrequency();
    clock.usesPerfCounter = frequency.has_value();
    if (frequency) {
        clock.secondsPerTick = 1.0 / static_cast<double>(*frequency);
        clock.lastCount = systemCounters.queryPerformanceCounter();
    } else {
        clock.lastCount = systemCounters.timeGetTime();
        clock.secondsPerTick = 0.001;
    }
}

void advanceFrameClock() {
    FrameClock& clock = game.frameClock;
    int64_t elapsed = 0;
    if (clock.usesPerfCounter) {
        clock.nowCount = systemCounters.queryPerformanceCounter();
        // Subtracting as unsigned keeps a wrap between two readings well defined, where signed
        // overflow would not be: from -3 to 5 gives 8.
        elapsed = static_cast<int64_t>(static_cast<uint64_t>(clock.nowCount) -
                                       static_cast<uint64_t>(clock.lastCount));
    } else {
        // The readings are the millisecond counter's, widened with zeros; the one tick
        // across its wrap sees the time that passed, not minus 2^32 ms.
        clock.nowCount = systemCounters.timeGetTime();
        elapsed = millisecondsBetween(static_cast<uint32_t>(clock.lastCount),
                                      static_cast<uint32_t>(clock.nowCount));
    }
    clock.frameSeconds = static_cast<double>(elapsed) * clock.secondsPerTick;
    clock.lastCount = clock.nowCount;
}

}  // namespace quarn
