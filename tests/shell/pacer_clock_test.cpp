/*
 * Checks PacerClock against a faked system clock, once with the high-resolution counter and once
 * with just the 32-bit millisecond counter. The fakes read the fixture's fields at call time, so a
 * test moves time by assigning a field.
 */
#include "shell/pacer_clock.h"

#include <gtest/gtest.h>

#include "platform/clock_source.h"

namespace quarn {
namespace {

class PacerClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        systemClock.queryPerformanceFrequency = [this](int64_t& f) {
            f = 1'000'000;
            return hasPerfCounter;
        };
        systemClock.queryPerformanceCounter = [this] { return perfCount; };
        systemClock.timeGetTime = [this] { return millis; };
    }
    // The fakes hold a pointer to this fixture, so they must not outlive it.
    void TearDown() override { systemClock = ClockSource{}; }

    bool hasPerfCounter = true;
    int64_t perfCount = 0;
    uint32_t millis = 0;
};

TEST_F(PacerClockTest, ReadsTheHighResolutionCounter) {
    PacerClock clock;
    EXPECT_EQ(clock.frequency(), 1'000'000);
    perfCount = 123'456'789;
    EXPECT_EQ(clock.now(), 123'456'789);
}

TEST_F(PacerClockTest, CarriesTheMillisecondCounterOnPastItsWrap) {
    hasPerfCounter = false;
    millis = 0xFFFFFFF0u;
    PacerClock clock;
    EXPECT_EQ(clock.frequency(), 1000);
    EXPECT_EQ(clock.now(), 0);
    // 16 ms up to the wrap at 2^32, then 0x10 = 16 more.
    millis = 0x10;  // 32 ms later
    EXPECT_EQ(clock.now(), 32);
    millis = 0x20;
    EXPECT_EQ(clock.now(), 48);
}

}  // namespace
}  // namespace quarn
