#pragma once
// The tick: one frame drawn, the tank moved, the frame shown, and the next frame's
// building list prepared, in a fixed order of fourteen steps.

namespace quarn {

using TickStep = void (*)();

struct TickSteps {
    TickStep advanceFrameClock;
    TickStep clearFrame;
    TickStep drawFloor;
    TickStep drawHull;
    TickStep updateShots;
    TickStep drawTurret;
    TickStep drawBuildings;
    TickStep drawReadout;
    TickStep moveTank;
    TickStep presentFrame;
    TickStep collideWithBuildings;
    TickStep updateBuildingDistances;
    TickStep rebuildVisibleList;
    TickStep sortVisibleList;
};

// The game's own steps.
const TickSteps& gameTickSteps();

// Runs the steps in order; an error ends the tick at that step and is reported
// by the application's error report.
void runTick(const TickSteps& steps);

void presentFrame();

}  // namespace quarn
