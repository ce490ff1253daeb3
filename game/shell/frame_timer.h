#pragma once
// The frame timer: runs the tick from the loop's idle time, at least Interval ms
// apart, only while enabled (and, with ActiveOnly, while the game is active), and
// publishes the frame rate counted over windows of at least one second.

#include <cstdint>
#include <functional>

namespace quarn {

class TDXTimer {
public:
    int32_t Interval = 1;
    bool Enabled = false;
    bool ActiveOnly = true;
    std::function<void()> OnTimer;

    // Called from the loop's idle time with the millisecond counter; runs OnTimer
    // when a tick is due. Returns whether it ran.
    bool idle(uint32_t nowMs, bool applicationActive);

    int32_t FrameRate() const { return frameRate_; }

private:
    bool started_ = false;
    uint32_t lastTickMs_ = 0;
    uint32_t windowStartMs_ = 0;
    int32_t windowTicks_ = 0;
    int32_t frameRate_ = 0;
};

}  // namespace quarn
