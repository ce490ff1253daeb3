#pragma once
// The counter the vertical blank is emulated on: the system's high-resolution
// counter, or, without one, the millisecond counter carried on past its wrap.

#include <cstdint>

namespace quarn {

class VBlankCounter {
public:
    VBlankCounter();
    int64_t frequency() const { return frequency_; }
    int64_t now();

private:
    bool usesPerfCounter_ = false;
    int64_t frequency_ = 1000;
    uint32_t lastMs_ = 0;
    int64_t totalMs_ = 0;
};

}  // namespace quarn
