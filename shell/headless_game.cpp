#include "shell/headless_game.h"

#include <utility>

#include "form/control_flags.h"
#include "form/frame_time.h"
#include "level/level_tables.h"
#include "level/load_level.h"
#include "platform/clock_source.h"
#include "platform/game_path.h"
#include "platform/regional_settings.h"
#include "render/visible_list.h"
#include "shell/application.h"
#include "shell/tick.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn {

namespace {

// The frame time of the tick that runs now; the frame-clock step takes it.
double headlessFrameSeconds = 0.0;

void advanceHeadlessFrameClock() {
    frameClock.frameSeconds = headlessFrameSeconds;
}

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
    systemClock.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1;
        return true;
    };
    systemClock.queryPerformanceCounter = [] { return int64_t{0}; };
    systemClock.timeGetTime = [] { return uint32_t{0}; };
}

void resetMovingState() {
    resetTankState();
    resetVisibleList();
    controlFlags = ControlFlags{};
    frameClock = FrameClock{};
}

}  // namespace

void resetGameState() {
    resetLevelTables();
    resetMovingState();
    cosTable.fill(0);
    sinTable.fill(0);
    MainForm = nullptr;
    Application = TApplication{};
}

HeadlessGame::HeadlessGame(HeadlessOptions options) {
    resetGameState();
    readRegionalSettings();
    setGameFolder(options.folder);
    installFrozenClock();
    Application.showReport = std::move(options.report);
    Application.Active = true;
    form_ = createMainForm(options.fillImageLists);
    form_->DXDraw.Surface.Canvas().setFont(options.font);
    form_->DXDraw.present = std::move(options.present);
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
    resetLevelTables();
    resetMovingState();
    tank.hullFrame = 1;
    loadLevel();
}

}  // namespace quarn
