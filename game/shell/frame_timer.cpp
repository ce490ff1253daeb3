/*
 * Decides on each idle call whether a tick is due, counts it towards the frame rate and runs
 * OnTimer.
 */
#include "shell/frame_timer.h"

#include <cmath>

#include "core/system_counters.h"

namespace quarn {

bool TDXTimer::idle(uint32_t nowMs, bool applicationActive) {
    if (!Enabled || (ActiveOnly && !applicationActive)) return false;
    if (!started_) {
        started_ = true;
        windowStartMs_ = nowMs;
        // Backdating the last tick by one Interval makes the first enabled call due at once,
        // instead of an Interval later.
        lastTickMs_ = nowMs - static_cast<uint32_t>(Interval);
    }
    if (millisecondsBetween(lastTickMs_, nowMs) < static_cast<uint32_t>(Interval)) return false;
    lastTickMs_ = nowMs;

    ++windowTicks_;
    const uint32_t windowMs = millisecondsBetween(windowStartMs_, nowMs);
    if (windowMs >= 1000) {
        frameRate_ = static_cast<int32_t>(std::lround(windowTicks_ * 1000.0 / windowMs));
        windowStartMs_ = nowMs;
        windowTicks_ = 0;
    }
    if (OnTimer) OnTimer();
    return true;
}

}  // namespace quarn
