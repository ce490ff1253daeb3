#pragma once
// The screen's refresh rate, from the times of the browser's animation frames, which
// come once a refresh: the median interval of each run of kFrames frames, so that a
// pause or a slow frame does not count. Plain code without the browser, so it is
// tested natively.

#include <cstddef>
#include <optional>
#include <vector>

namespace quarn {

class RefreshMeter {
public:
    static constexpr std::size_t kFrames = 30;

    // Takes an animation frame's time in milliseconds; the rate in Hz when a run is
    // complete and its rate differs from the last one reported by a hertz or more.
    std::optional<double> frame(double timeMs);

private:
    std::vector<double> intervals_;
    std::optional<double> lastTimeMs_;
    double reportedHz_ = 0;
};

}  // namespace quarn
