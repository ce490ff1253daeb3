#pragma once
// The frame clock's state: the time between two ticks, from the high-resolution
// counter or, where there is none, from the millisecond counter. The shell's frame
// clock measures it; the tank's world move reads frameSeconds. The game keeps it
// as game.frameClock (form/game_state.h).

#include <cstdint>

namespace quarn {

struct FrameClock {
    bool usesPerfCounter = false;
    int64_t lastCount = 0;
    int64_t nowCount = 0;
    double secondsPerTick = 0.0;
    double frameSeconds = 0.0;  // seconds from the previous tick's reading to this one's
};

}  // namespace quarn
