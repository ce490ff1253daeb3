#pragma once
// The counters the frame clock reads: the high-resolution counter with its
// frequency, and the unsigned 32-bit millisecond counter. The program installs the
// system's; tests and the simulator install their own.

#include <cstdint>
#include <functional>
#include <optional>

namespace quarn {

struct SystemCounters {
    // Fills the frequency and returns true when a high-resolution counter exists.
    std::function<bool(int64_t& frequency)> queryPerformanceFrequency;
    std::function<int64_t()> queryPerformanceCounter;
    std::function<uint32_t()> timeGetTime;
};

// Start-up configuration, not game state: the clocks' state is game.frameClock.
inline SystemCounters systemCounters;

// The counter every clock of the game reads: the high-resolution counter where the
// system has one with a positive frequency, giving that frequency; otherwise
// nothing, and the millisecond counter.
inline std::optional<int64_t> highResolutionFrequency() {
    int64_t frequency = 0;
    if (systemCounters.queryPerformanceFrequency &&
        systemCounters.queryPerformanceFrequency(frequency) && frequency > 0)
        return frequency;
    return std::nullopt;
}

// Milliseconds from one reading of the millisecond counter to a later one. The
// unsigned difference stays right across the counter's wrap after 2^32 ms (about
// 49.7 days).
constexpr uint32_t millisecondsBetween(uint32_t earlier, uint32_t later) {
    return later - earlier;
}

}  // namespace quarn
