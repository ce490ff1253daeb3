/*
 * Checks when the loop client lets the form's timer tick and how long it tells the loop to wait.
 * The fixture replaces the global counters with one the test sets, and idleAt() moves it before
 * asking the client, so no real time passes.
 */
#include "shell/form_loop_client.h"

#include <gtest/gtest.h>

#include "core/system_counters.h"
#include "shell/start_up.h"
#include "support/game_fixture.h"

namespace quarn {
namespace {

// The loop client on a form whose timer counts its ticks, with a microsecond
// counter the test moves.
class FormLoopClientTest : public testing::BasicGameFixture<TMainForm, resetGameState> {
protected:
    void SetUp() override {
        BasicGameFixture::SetUp();
        // A million counts a second makes one count a microsecond.
        systemCounters.queryPerformanceFrequency = [](int64_t& f) {
            f = 1'000'000;
            return true;
        };
        systemCounters.queryPerformanceCounter = [this] { return micros; };
        form().DXTimer.Enabled = true;
        form().DXTimer.OnTimer = [this] { ++ticks; };
        Application.Active = true;
    }
    void TearDown() override {
        // The counters are global and the lambdas hold this fixture, so they must be replaced
        // before it is gone.
        systemCounters = SystemCounters{};
        Application.Active = false;
        BasicGameFixture::TearDown();
    }

    bool idleAt(int64_t microseconds, LoopClient& client) {
        micros = microseconds;
        // The client sees the same moment on both clocks; the millisecond one is cut down, so
        // 5,016,667 becomes 5016.
        return client.idle(static_cast<uint32_t>(microseconds / 1000));
    }

    int64_t micros = 5'000'000;
    int ticks = 0;
};

TEST_F(FormLoopClientTest, TicksOnTheEmulatedVerticalBlankAndSaysHowLongToWait) {
    FormLoopClient client(form());
    client.setHostDisplay({144, true});
    EXPECT_TRUE(idleAt(5'000'000, client));
    EXPECT_FALSE(idleAt(5'010'000, client));
    // A blank at 60 Hz comes every 16,667 microseconds, and 10,000 of them have passed.
    EXPECT_EQ(client.microsecondsUntilTick(), 6'667);
    EXPECT_TRUE(idleAt(5'016'667, client));
    EXPECT_EQ(ticks, 2);
}

TEST_F(FormLoopClientTest, ASixtyHertzDisplayThatWaitsSetsThePaceItself) {
    FormLoopClient client(form());
    client.setHostDisplay({60, true});
    EXPECT_TRUE(idleAt(5'000'000, client));
    EXPECT_EQ(client.microsecondsUntilTick(), 0);
    // 5,000,500 still falls in millisecond 5000, in which the timer has already ticked.
    EXPECT_FALSE(idleAt(5'000'500, client));  // the frame timer's millisecond
    EXPECT_TRUE(idleAt(5'001'000, client));
}

TEST_F(FormLoopClientTest, NoTicksWhileInactiveEvenWhenDue) {
    FormLoopClient client(form());
    client.setHostDisplay({0, false});
    Application.Active = false;
    EXPECT_FALSE(idleAt(5'000'000, client));
    EXPECT_FALSE(client.ticking());
    Application.Active = true;
    EXPECT_TRUE(idleAt(5'100'000, client));
    // The time spent inactive is not made up for: one tick, however long the pause.
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace quarn
