/*
 * Runs the game with frame times the caller gives instead of measured ones. The constructor
 * freezes the counters before it starts the game, and a tick then passes its time through
 * headlessFrameSeconds to the replaced frame-clock step. The game state is module-level, so
 * destroying a HeadlessGame resets it for the whole program.
 */
#include "shell/headless_game.h"

#include <utility>

#include "core/system_counters.h"
#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "level/level_tables.h"
#include "level/load_level.h"
#include "render/visible_list.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/tick.h"
#include "tank/tank_state.h"

namespace quarn {

namespace {

// The frame time of the tick that runs now; the frame-clock step takes it.
double headlessFrameSeconds = 0.0;

void advanceHeadlessFrameClock() {
    frameClock.frameSeconds = headlessFrameSeconds;
}

// The step list is made once, on the first call, and shared by later ticks.
const TickSteps& headlessTickSteps() {
    static const TickSteps steps = [] {
        TickSteps made = gameTickSteps();
        made.advanceFrameClock = advanceHeadlessFrameClock;
        return made;
    }();
    return steps;
}

// A high-resolution counter that never moves, so the frame clock starts as usual.
void installFrozenClock() {
    // A frequency of 1 passes startFrameClock's test for a positive value, so it takes this
    // counter.
    systemCounters.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1;
        return true;
    };
    systemCounters.queryPerformanceCounter = [] { return int64_t{0}; };
    systemCounters.timeGetTime = [] { return uint32_t{0}; };
}

}  // namespace

void resetMovingGameState() {
    resetTankState();
    resetVisibleList();
    controlFlags = ControlFlags{};
    frameClock = FrameClock{};
    tank.hullFrame = 1;
}

void placeTankAtOffset(float offsetX, float offsetY) {
    // Current and previous offsets are set together, so the jump leaves no difference between
    // them.
    scrollX = prevScrollX = offsetX;
    scrollY = prevScrollY = offsetY;
}

HeadlessGame::HeadlessGame(HeadlessOptions options) {
    installFrozenClock();
    form_ = startGame(options.home, options.folder, options.fillImageLists);
    Application.Active = true;
}

HeadlessGame::~HeadlessGame() {
    form_.reset();
    resetGameState();
}

void runTickWithFrameSeconds(double frameSeconds) {
    headlessFrameSeconds = frameSeconds;
    runTick(headlessTickSteps());
}

void HeadlessGame::tick(double frameSeconds) {
    runTickWithFrameSeconds(frameSeconds);
}

void HeadlessGame::restartLevel() {
    // Both resets come before loadLevel; run after it, they would wipe what it had loaded.
    resetLevelTables();
    resetMovingGameState();
    loadLevel();
}

}  // namespace quarn
