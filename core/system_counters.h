#pragma once
// The counters the frame clock reads: the high-resolution counter with its
// frequency, and the unsigned 32-bit millisecond counter. The program installs the
// system's; tests and the simulator install their own.

#include <cstdint>
#include <functional>

namespace quarn {

struct SystemCounters {
    // Fills the frequency and returns true when a high-resolution counter exists.
    std::function<bool(int64_t& frequency)> queryPerformanceFrequency;
    std::function<int64_t()> queryPerformanceCounter;
    std::function<uint32_t()> timeGetTime;
};

inline SystemCounters systemCounters;

}  // namespace quarn
