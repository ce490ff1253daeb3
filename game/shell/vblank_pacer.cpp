#include "shell/vblank_pacer.h"

namespace quarn {

namespace {

// A host that refreshes within this band is taken as the 60 Hz display itself.
constexpr double kLowestSixtyHz = 59.0;
constexpr double kHighestSixtyHz = 61.0;

// The host's present is watched over this many ticks; ticks faster than
// kFastestHostRate a second mean that it does not wait after all.
constexpr int32_t kWatchedTicks = 12;
constexpr int64_t kFastestHostRate = 62;

// (a * b) / c rounded down, for a >= 0 and 0 < b, c, without the product overflowing
// for any counter reading of a running game.
int64_t scaleDown(int64_t a, int64_t b, int64_t c) {
    return (a / c) * b + (a % c) * b / c;
}

}  // namespace

VBlankPacer::VBlankPacer(int64_t frequency) : frequency_(frequency > 0 ? frequency : 1) {}

void VBlankPacer::setHost(const HostDisplay& host) {
    hostPaces_ = host.presentWaitsForVBlank && host.refreshHz >= kLowestSixtyHz &&
                 host.refreshHz <= kHighestSixtyHz;
    watchTicks_ = 0;
}

void VBlankPacer::anchor(int64_t now) {
    started_ = true;
    start_ = now;
    nextBoundary_ = 0;
}

// Boundary k lies at start + ceil(k * frequency / 60): with the rounding up, a
// reading is at or past boundary k exactly when k <= (reading - start) * 60 / frequency.
int64_t VBlankPacer::boundary(int64_t index) const {
    return start_ + (index / kRate) * frequency_ +
           ((index % kRate) * frequency_ + kRate - 1) / kRate;
}

bool VBlankPacer::due(int64_t now) {
    return countsUntilDue(now) == 0;
}

int64_t VBlankPacer::countsUntilDue(int64_t now) {
    if (!started_) anchor(now);
    if (hostPaces_) return 0;
    const int64_t wait = boundary(nextBoundary_) - now;
    return wait > 0 ? wait : 0;
}

int64_t VBlankPacer::microsecondsUntilDue(int64_t now) {
    const int64_t counts = countsUntilDue(now);
    constexpr int64_t kMicroseconds = 1'000'000;
    return (counts / frequency_) * kMicroseconds +
           ((counts % frequency_) * kMicroseconds + frequency_ - 1) / frequency_;
}

void VBlankPacer::ticked(int64_t now) {
    if (!started_) anchor(now);
    // The next tick waits for the first boundary after this one's start; boundaries
    // it already missed are skipped.
    const int64_t elapsed = now - start_;
    nextBoundary_ = (elapsed >= 0 ? scaleDown(elapsed, kRate, frequency_) : -1) + 1;
    if (hostPaces_) watchHostPace(now);
}

void VBlankPacer::watchHostPace(int64_t now) {
    if (watchTicks_ == 0) watchStart_ = now;
    if (++watchTicks_ < kWatchedTicks) return;
    watchTicks_ = 0;
    const int64_t intervals = kWatchedTicks - 1;
    if (now - watchStart_ < scaleDown(intervals, frequency_, kFastestHostRate)) hostPaces_ = false;
}

}  // namespace quarn
