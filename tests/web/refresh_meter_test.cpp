#include "homes/web/refresh_meter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quarn {
namespace {

// The rates the meter reports over frames at these intervals, one after another.
std::vector<double> reports(RefreshMeter& meter, double& timeMs,
                            const std::vector<double>& intervalsMs) {
    std::vector<double> rates;
    for (const double interval : intervalsMs) {
        timeMs += interval;
        if (const std::optional<double> hz = meter.frame(timeMs)) rates.push_back(*hz);
    }
    return rates;
}

TEST(RefreshMeter, ReportsTheScreensRateOncePerRunOfFrames) {
    for (const double hz : {50.0, 60.0, 75.0, 144.0, 240.0}) {
        RefreshMeter meter;
        double time = 1000.0;
        // The first frame only starts the first interval.
        const auto rates =
            reports(meter, time, std::vector<double>(RefreshMeter::kFrames + 1, 1000.0 / hz));
        ASSERT_EQ(rates.size(), 1u) << hz;
        EXPECT_NEAR(rates[0], hz, 1e-9);
    }
}

TEST(RefreshMeter, APauseOrSlowFramesInARunDoNotCount) {
    RefreshMeter meter;
    double time = 0.0;
    std::vector<double> intervals(RefreshMeter::kFrames + 1, 1000.0 / 60);
    intervals[5] = 2000.0;  // the page was hidden
    intervals[9] = 40.0;    // a frame the browser dropped
    intervals[20] = 8.0;    // and the one after it came early
    const auto rates = reports(meter, time, intervals);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_NEAR(rates[0], 60.0, 1e-9);
}

TEST(RefreshMeter, ReportsAgainOnlyWhenTheRateChanges) {
    RefreshMeter meter;
    double time = 0.0;
    EXPECT_EQ(reports(meter, time, std::vector<double>(RefreshMeter::kFrames + 1, 16.7)).size(),
              1u);
    // Within a hertz of the last report: nothing new.
    EXPECT_TRUE(reports(meter, time, std::vector<double>(RefreshMeter::kFrames, 16.6)).empty());
    // Moved to a 144 Hz screen.
    const auto moved =
        reports(meter, time, std::vector<double>(RefreshMeter::kFrames, 1000.0 / 144));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0], 144.0, 1e-9);
}

}  // namespace
}  // namespace quarn
