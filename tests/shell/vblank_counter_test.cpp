/*
 * Runs VBlankCounter on faked system counters, covering the high-resolution source and the
 * millisecond fallback. Tests set the fixture's fields, which the installed lambdas read whenever
 * they are called; the choice of source is set before the counter is constructed.
 */
#include "shell/vblank_counter.h"

#include <gtest/gtest.h>

#include "core/system_counters.h"

namespace quarn {
namespace {

class VBlankCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        systemCounters.queryPerformanceFrequency = [this](int64_t& f) {
            f = 1'000'000;
            return hasPerfCounter;
        };
        systemCounters.queryPerformanceCounter = [this] { return perfCount; };
        systemCounters.timeGetTime = [this] { return millis; };
    }
    // Replaces the lambdas, which point into this fixture, before it is destroyed.
    void TearDown() override { systemCounters = SystemCounters{}; }

    bool hasPerfCounter = true;
    int64_t perfCount = 0;
    uint32_t millis = 0;
};

TEST_F(VBlankCounterTest, ReadsTheHighResolutionCounter) {
    VBlankCounter clock;
    EXPECT_EQ(clock.frequency(), 1'000'000);
    perfCount = 123'456'789;
    EXPECT_EQ(clock.now(), 123'456'789);
}

TEST_F(VBlankCounterTest, CarriesTheMillisecondCounterOnPastItsWrap) {
    hasPerfCounter = false;
    millis = 0xFFFFFFF0u;
    VBlankCounter clock;
    EXPECT_EQ(clock.frequency(), 1000);
    // The raw counter stands at 0xFFFFFFF0, yet the reading is 0: the fallback counts from its
    // start.
    EXPECT_EQ(clock.now(), 0);
    millis = 0x10;  // 32 ms later
    EXPECT_EQ(clock.now(), 32);
    millis = 0x20;
    EXPECT_EQ(clock.now(), 48);
}

}  // namespace
}  // namespace quarn
