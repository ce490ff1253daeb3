#pragma once
// The emulated vertical blank. The game's pace was the 60 Hz vertical blank of its
// own 640x480 display mode; our window is shown on whatever the host has, so ticks
// start on the boundaries of a 60 Hz clock of our own instead. The boundaries are
// whole-number positions on the high-resolution counter, counted from one starting
// reading, so the clock never drifts against real time.
//
// Where the host refreshes at 60 Hz (59 to 61) and its present waits for its
// vertical blank, that wait is the pace and the clock does not gate, so frames
// never tear. Everywhere else a tick waits for the next boundary. A tick that comes
// late skips the boundaries it missed instead of catching up in a burst, so a host
// slower than 60 Hz sets its own pace.
//
// A host whose present claims to wait for a 60 Hz vertical blank but does not (some
// drivers and remote displays) would let ticks run as fast as they can; when ticks
// come clearly faster than 60 a second, the clock gates after all.

#include <cstdint>

#include "core/host_display.h"

namespace quarn {

class VBlankPacer {
public:
    static constexpr int64_t kRate = 60;

    // `frequency`: counts per second of the counter whose readings are passed in.
    explicit VBlankPacer(int64_t frequency);

    void setHost(const HostDisplay& host);
    // Whether the host's vertical blank is the pace (no gating).
    bool hostPaces() const { return hostPaces_; }

    // Whether a tick may start at the counter reading `now`. The first call sets
    // the clock's phase: its first boundary is `now`.
    bool due(int64_t now);
    // Counts from `now` until a tick may start; 0 when one is due.
    int64_t countsUntilDue(int64_t now);
    // The same, in microseconds, rounded up.
    int64_t microsecondsUntilDue(int64_t now);
    // Reports that a tick started at `now`.
    void ticked(int64_t now);

private:
    void anchor(int64_t now);
    int64_t boundary(int64_t index) const;
    void watchHostPace(int64_t now);

    int64_t frequency_;
    bool hostPaces_ = false;
    bool started_ = false;
    int64_t start_ = 0;
    int64_t nextBoundary_ = 0;  // index of the boundary the next tick waits for
    int64_t watchStart_ = 0;
    int32_t watchTicks_ = 0;
};

}  // namespace quarn
