#pragma once
// The tank at rest as the game starts it, with filled trig tables and the frame
// time of 30 ticks per second.

#include "form/frame_clock_state.h"
#include "form/game_state.h"
#include "support/game_fixture.h"
#include "trig/trig_tables.h"

namespace quarn::testing {

inline constexpr double kReferenceFrameSeconds = 1.0 / 30;

class TankFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startTank();
    }

    // Back to the start for the next case of a table.
    static void restart() {
        resetGame();
        startTank();
    }

private:
    static void startTank() {
        buildTrigTables();
        game.tank.hullFrame = 1;
        game.frameClock.frameSeconds = kReferenceFrameSeconds;
    }
};

}  // namespace quarn::testing
