/*
 * Stands between the callers of the tick steps and the steps themselves and records what was
 * called. A StepWatch registers itself in one pointer for its lifetime; each generated wrapper
 * looks that pointer up, notes its step's name if a watch is open, and runs the real step either
 * way. The name goes in before the step runs, so a step that throws is still recorded.
 */
#include "shell/observed_steps.h"

#include <cstdio>
#include <cstdlib>

namespace quarn::testing {
namespace {

// Borrowed, not owned; while it is null the wrappers just forward.
StepWatch* openWatch = nullptr;

}  // namespace

StepWatch::StepWatch() {
    if (openWatch) {
        std::fputs("step watches do not nest\n", stderr);
        std::abort();
    }
    openWatch = this;
}

StepWatch::~StepWatch() {
    openWatch = nullptr;
}

StepWatch* openStepWatch() {
    return openWatch;
}

}  // namespace quarn::testing

// The linker sends the calls of quarn::NAME() (mangled _ZN5quarnLENGTHNAMEEv) to
// __wrap_ of that name; __real_ is the game's own function.
#define WATCHED_STEP(mangled, name)                                                                \
    extern "C" void __real_##mangled();                                                            \
    extern "C" void __wrap_##mangled();                                                            \
    extern "C" void __wrap_##mangled() {                                                           \
        if (quarn::testing::StepWatch* watch = quarn::testing::openStepWatch()) watch->note(name); \
        __real_##mangled();                                                                        \
    }

// The number in a mangled name is the length of the identifier after it: advanceFrameClock has 17
// letters. A wrong count names another symbol, and the step's calls would not be routed here.
WATCHED_STEP(_ZN5quarn17advanceFrameClockEv, "advanceFrameClock")
WATCHED_STEP(_ZN5quarn10clearFrameEv, "clearFrame")
WATCHED_STEP(_ZN5quarn9drawFloorEv, "drawFloor")
WATCHED_STEP(_ZN5quarn8drawHullEv, "drawHull")
WATCHED_STEP(_ZN5quarn11updateShotsEv, "updateShots")
WATCHED_STEP(_ZN5quarn10drawTurretEv, "drawTurret")
WATCHED_STEP(_ZN5quarn13drawBuildingsEv, "drawBuildings")
WATCHED_STEP(_ZN5quarn11drawReadoutEv, "drawReadout")
WATCHED_STEP(_ZN5quarn8moveTankEv, "moveTank")
WATCHED_STEP(_ZN5quarn20collideWithBuildingsEv, "collideWithBuildings")
WATCHED_STEP(_ZN5quarn23updateBuildingDistancesEv, "updateBuildingDistances")
WATCHED_STEP(_ZN5quarn18rebuildVisibleListEv, "rebuildVisibleList")
WATCHED_STEP(_ZN5quarn15sortVisibleListEv, "sortVisibleList")

#undef WATCHED_STEP
