#include "shell/headless_game.h"

#include <utility>

#include "core/system_counters.h"
#include "form/game_state.h"
#include "shell/application.h"
#include "shell/start_up.h"
#include "shell/tick.h"

namespace quarn {

namespace {

// The frame clock's step of a run whose frame time is given: the time is already
// in game.frameClock.frameSeconds.
TickSteps headlessTickSteps() {
    TickSteps steps = gameTickSteps();
    steps.advanceFrameClock = [] {};
    return steps;
}

// A high-resolution counter that never moves, so the frame clock starts as usual.
void installFrozenClock() {
    systemCounters.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1;
        return true;
    };
    systemCounters.queryPerformanceCounter = [] { return int64_t{0}; };
    systemCounters.timeGetTime = [] { return uint32_t{0}; };
}

}  // namespace

void placeTankAtOffset(float offsetX, float offsetY) {
    game.scrollX = game.prevScrollX = offsetX;
    game.scrollY = game.prevScrollY = offsetY;
}

HeadlessGame::HeadlessGame(HeadlessOptions options) {
    installFrozenClock();
    form_ = startGame(options.home, options.folder, options.fillImageLists);
    started_ = std::make_unique<const GameState>(game);
    Application.Active = true;
}

HeadlessGame::~HeadlessGame() {
    form_.reset();
    resetGameState();
}

void runTickWithFrameSeconds(double frameSeconds) {
    game.frameClock.frameSeconds = frameSeconds;
    runTick(headlessTickSteps());
}

void HeadlessGame::tick(double frameSeconds) {
    runTickWithFrameSeconds(frameSeconds);
}

void HeadlessGame::restart() {
    game = *started_;
}

}  // namespace quarn
