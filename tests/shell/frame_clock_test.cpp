/*
 * Checks the clock that measures the length of a frame and the timer that decides when one is due.
 * The clock is a global fed by the global counters, so its fixture resets the one and replaces the
 * other; startFrameClock picks the counter and advanceFrameClock then measures from the call
 * before. The timer gets the time as an argument and needs no fixture.
 */
#include "shell/frame_clock.h"

#include <gtest/gtest.h>

#include "core/system_counters.h"
#include "shell/frame_timer.h"

namespace quarn {
namespace {

// Counters the test moves by hand.
class FrameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        frameClock = FrameClock{};
        systemCounters.queryPerformanceFrequency = [this](int64_t& f) {
            f = frequency;
            // The return value decides which counter the clock uses, so a test must set
            // hasPerfCounter before startFrameClock.
            return hasPerfCounter;
        };
        systemCounters.queryPerformanceCounter = [this] { return perfCount; };
        systemCounters.timeGetTime = [this] { return millis; };
    }
    void TearDown() override { systemCounters = SystemCounters{}; }

    bool hasPerfCounter = true;
    int64_t frequency = 1'000'000;
    int64_t perfCount = 0;
    uint32_t millis = 0;
};

TEST_F(FrameClockTest, MeasuresWithTheHighResolutionCounter) {
    perfCount = 5'000'000;
    startFrameClock();
    EXPECT_TRUE(frameClock.usesPerfCounter);
    EXPECT_DOUBLE_EQ(frameClock.secondsPerTick, 1e-6);
    perfCount += 33'333;
    advanceFrameClock();
    EXPECT_DOUBLE_EQ(frameClock.frameSeconds, 0.033333);
    advanceFrameClock();  // no time passed
    EXPECT_EQ(frameClock.frameSeconds, 0.0);
}

TEST_F(FrameClockTest, FallsBackToTheMillisecondCounterInWholeMilliseconds) {
    hasPerfCounter = false;
    millis = 1000;
    startFrameClock();
    EXPECT_FALSE(frameClock.usesPerfCounter);
    EXPECT_EQ(frameClock.lastCount, 1000);
    millis = 1017;
    advanceFrameClock();
    // 1017 - 1000 = 17 whole milliseconds.
    EXPECT_DOUBLE_EQ(frameClock.frameSeconds, 0.017);
    advanceFrameClock();
    EXPECT_EQ(frameClock.frameSeconds, 0.0);
}

TEST_F(FrameClockTest, TheTickAcrossTheMillisecondWrapGetsZero) {
    hasPerfCounter = false;
    millis = 0xFFFFFFF0u;
    startFrameClock();
    millis = 0x10;  // 32 ms later, after the wrap
    advanceFrameClock();
    // The count has gone from 0xFFFFFFF0 down to 0x10, and that one frame counts as no time. The
    // clock still takes over the new count, so the next frame is 0x30 - 0x10 = 32 ms again.
    EXPECT_EQ(frameClock.frameSeconds, 0.0);
    millis = 0x30;
    advanceFrameClock();
    EXPECT_DOUBLE_EQ(frameClock.frameSeconds, 0.032);
}

TEST(FrameTimer, TicksOnlyWhenEnabledActiveAndDue) {
    TDXTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.idle(100, true));  // not enabled yet
    timer.Enabled = true;
    // A refused call does not use up the moment: the next one, with the same time, ticks.
    EXPECT_FALSE(timer.idle(100, false));  // not the active application
    EXPECT_TRUE(timer.idle(100, true));
    EXPECT_FALSE(timer.idle(100, true));  // less than 1 ms since the last tick
    EXPECT_TRUE(timer.idle(101, true));
    EXPECT_EQ(ticks, 2);
}

TEST(FrameTimer, PublishesTheFrameRateOncePerSecond) {
    TDXTimer timer;
    timer.Enabled = true;
    uint32_t now = 0xFFFFFE00u;  // the counting window spans the counter's wrap
    timer.idle(now, true);
    for (int i = 0; i < 59; ++i) {
        now += 16;
        timer.idle(now, true);
        EXPECT_EQ(timer.FrameRate(), 0);  // first second: still 0
    }
    now += 56;  // 1000 ms after the window started, 61 ticks in it
    timer.idle(now, true);
    // The first call, 59 in the loop and this one make 61, as the tick that closes the window
    // counts too. The time adds up to 59 * 16 + 56 = 1000 ms.
    EXPECT_EQ(timer.FrameRate(), 61);
}

}  // namespace
}  // namespace quarn
