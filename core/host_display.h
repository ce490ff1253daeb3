#pragma once
// What a home knows about the display it shows the game on, for the game's pace.

namespace quarn {

struct HostDisplay {
    double refreshHz = 0;  // 0 when unknown
    bool presentWaitsForVBlank = false;
};

}  // namespace quarn
