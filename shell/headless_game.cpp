#include "shell/headless_game.h"

#include <cstdint>

#include "shell/frame_clock.h"
#include "shell/platform/clock_source.h"

namespace quarn {

namespace {

double fixedFrameSeconds = 1.0 / 30.0;

void advanceFixedFrameClock() {
    frameClock.frameSeconds = fixedFrameSeconds;
}

}  // namespace

void installFrozenClock() {
    systemClock.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1;
        return true;
    };
    systemClock.queryPerformanceCounter = [] { return int64_t{0}; };
    systemClock.timeGetTime = [] { return uint32_t{0}; };
}

TickSteps fixedFrameTimeSteps(double frameSeconds) {
    fixedFrameSeconds = frameSeconds;
    TickSteps steps = gameTickSteps();
    steps.advanceFrameClock = advanceFixedFrameClock;
    return steps;
}

}  // namespace quarn
