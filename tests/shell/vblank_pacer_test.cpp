#include "shell/vblank_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quarn {
namespace {

TEST(VBlankPacer, BoundariesLieOnWholeCountsOfASixtyHertzClock) {
    VBlankPacer pacer(1000);  // a millisecond counter: boundaries at 0, 17, 34, 50, ...
    EXPECT_TRUE(pacer.due(5000));
    pacer.ticked(5000);
    EXPECT_FALSE(pacer.due(5016));
    EXPECT_EQ(pacer.countsUntilDue(5016), 1);
    EXPECT_TRUE(pacer.due(5017));
    pacer.ticked(5017);
    EXPECT_EQ(pacer.countsUntilDue(5017), 17);  // 5034
    pacer.ticked(5040);                         // late: the tick waits for 5050
    EXPECT_EQ(pacer.countsUntilDue(5040), 10);
    pacer.ticked(5999);  // boundary 59 is 5984; boundary 60 is exactly one second on
    EXPECT_EQ(pacer.countsUntilDue(5999), 1);
}

TEST(VBlankPacer, WaitsInMicrosecondsRoundedUp) {
    VBlankPacer pacer(1'000'000'000);
    pacer.ticked(0);
    EXPECT_EQ(pacer.microsecondsUntilDue(1), 16'667);
    EXPECT_EQ(pacer.microsecondsUntilDue(16'666'000), 1);
    EXPECT_EQ(pacer.microsecondsUntilDue(16'666'667), 0);
}

TEST(VBlankPacer, OnlyAVerticalBlankNearSixtyHertzSetsThePace) {
    struct Case {
        HostDisplay host;
        bool hostPaces;
    };
    const Case cases[] = {
        {{60, true}, true},    {{59, true}, true},   {{61, true}, true},
        {{59.94, true}, true}, {{60, false}, false}, {{58.9, true}, false},
        {{75, true}, false},   {{0, true}, false},   {{50, true}, false},
    };
    for (const Case& c : cases) {
        VBlankPacer pacer(1'000'000);
        pacer.setHost(c.host);
        EXPECT_EQ(pacer.hostPaces(), c.hostPaces)
            << c.host.refreshHz << " Hz, vsync " << c.host.presentWaitsForVBlank;
    }
}

// A host and a game loop in simulated time: each tick works for a while and then
// presents, which blocks until the host's next vertical blank where the present
// waits for it; between ticks the loop sleeps until the pacer's boundary and wakes
// a little late, as real sleeps do.
struct SimulatedHost {
    double refreshHz = 0;        // 0: a present that never blocks
    bool claimsVBlank = false;   // what the host tells the pacer
    bool presentBlocks = false;  // what its present really does
};

struct PacedRun {
    std::vector<int64_t> tickStarts;
    int64_t frequency;
    int64_t firstReading;

    double ticksPerSecond(double fromSecond, double toSecond) const {
        int count = 0;
        for (const int64_t t : tickStarts) {
            const double s = static_cast<double>(t - firstReading) / static_cast<double>(frequency);
            if (s >= fromSecond && s < toSecond) ++count;
        }
        return count / (toSecond - fromSecond);
    }
};

PacedRun simulate(const SimulatedHost& host, double seconds, int64_t frequency = 1'000'000'000) {
    PacedRun run{{}, frequency, 987'654'321};
    VBlankPacer pacer(frequency);
    pacer.setHost({host.refreshHz, host.claimsVBlank});
    const auto f = static_cast<double>(frequency);
    const int64_t work = frequency * 3 / 1000;  // 3 ms of tick before the present
    const double vblankPhase = 0.37 * f / 60;
    uint32_t wakeNoise = 12345;
    int64_t now = run.firstReading;
    const int64_t end = now + static_cast<int64_t>(seconds * f);
    while (now < end) {
        if (pacer.due(now)) {
            pacer.ticked(now);
            run.tickStarts.push_back(now);
            now += work;
            if (host.presentBlocks) {
                const double period = f / host.refreshHz;
                const double sinceFirst = static_cast<double>(now - run.firstReading) - vblankPhase;
                const double next = std::floor(sinceFirst / period + 1) * period + vblankPhase;
                now = run.firstReading + static_cast<int64_t>(std::ceil(next));
            }
        } else {
            wakeNoise = wakeNoise * 1103515245u + 12345u;
            const int64_t lateness = (wakeNoise >> 16) % (frequency / 5000);  // up to 0.2 ms
            now += pacer.countsUntilDue(now) + lateness;
        }
    }
    return run;
}

struct RateCase {
    const char* name;
    SimulatedHost host;
    double expectedRate;
};

const RateCase kRateCases[] = {
    {"60 Hz with vsync", {60, true, true}, 60},
    {"59.94 Hz with vsync", {59.94, true, true}, 59.94},
    {"75 Hz with vsync", {75, true, true}, 60},
    {"144 Hz with vsync", {144, true, true}, 60},
    {"240 Hz with vsync", {240, true, true}, 60},
    {"no vsync", {0, false, false}, 60},
    {"60 Hz without vsync", {60, false, false}, 60},
    {"60 Hz claiming vsync it does not do", {60, true, false}, 60},
    // A host slower than 60 Hz shows one frame per refresh and so sets the pace.
    {"50 Hz with vsync", {50, true, true}, 50},
    {"30 Hz with vsync", {30, true, true}, 30},
};

TEST(VBlankPacer, TicksAtSixtyASecondOnEveryHostThatCanShowThem) {
    for (const RateCase& c : kRateCases) {
        const PacedRun run = simulate(c.host, 12);
        EXPECT_NEAR(run.ticksPerSecond(2, 12), c.expectedRate, 0.5) << c.name;
    }
}

TEST(VBlankPacer, GatedTicksStartOnTheBoundariesWithoutDrift) {
    // An hour at 144 Hz on a counter whose frequency does not divide by 60: every
    // tick starts within the wake-up delay after its boundary, and none is lost.
    constexpr int64_t kFrequency = 3'579'545;
    const PacedRun run = simulate({144, true, true}, 3600, kFrequency);
    EXPECT_NEAR(static_cast<double>(run.tickStarts.size()), 3600.0 * 60, 1);
    const int64_t maxLateness = kFrequency / 5000 + 1;
    for (size_t k = 0; k < run.tickStarts.size(); ++k) {
        const auto index = static_cast<int64_t>(k);
        const int64_t boundary =
            run.firstReading + (index * kFrequency + VBlankPacer::kRate - 1) / VBlankPacer::kRate;
        const int64_t lateness = run.tickStarts[k] - boundary;
        ASSERT_TRUE(lateness >= 0 && lateness <= maxLateness)
            << "tick " << k << " starts " << lateness << " counts after its boundary";
    }
}

TEST(VBlankPacer, AHostThatDoesNotWaitAsItClaimsIsFoundOutWithinAFewTicks) {
    const PacedRun run = simulate({60, true, false}, 1);
    EXPECT_LE(run.tickStarts.size(), 12u + 60u);
}

}  // namespace
}  // namespace quarn
