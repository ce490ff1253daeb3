/*
 * Gathers the intervals between successive frame times and turns each full run's median into a
 * rate.
 */
#include "homes/web/refresh_meter.h"

#include <algorithm>
#include <cmath>

namespace quarn {

std::optional<double> RefreshMeter::frame(double timeMs) {
    if (lastTimeMs_) intervals_.push_back(timeMs - *lastTimeMs_);
    lastTimeMs_ = timeMs;
    if (intervals_.size() < kFrames) return std::nullopt;
    // Index 15 of 30 sorted intervals, the upper middle one; a median of 20 ms gives 1000 / 20 =
    // 50 Hz.
    const auto middle = intervals_.begin() + kFrames / 2;
    std::nth_element(intervals_.begin(), middle, intervals_.end());
    const double median = *middle;
    intervals_.clear();
    if (!(median > 0)) return std::nullopt;
    const double hz = 1000.0 / median;
    if (std::fabs(hz - reportedHz_) < 1.0) return std::nullopt;
    reportedHz_ = hz;
    return hz;
}

}  // namespace quarn
