/*
 * Runs one frame as a fixed list of steps. The frame timer calls DXTimerTimer, which hands the
 * game's own table to runTick; a caller may pass a changed copy instead. Steps take and return
 * nothing, so they pass results on through shared state such as game and MainForm.
 */
#include "shell/tick.h"

#include <exception>

#include "render/buildings.h"
#include "render/floor.h"
#include "render/visible_list.h"
#include "shell/application.h"
#include "shell/frame_clock.h"
#include "shell/main_form.h"
#include "shell/readout.h"
#include "tank/collision.h"
#include "tank/shots.h"
#include "tank/tank_motion.h"
#include "tank/tank_sprites.h"

namespace quarn {

void presentFrame() {
    MainForm->DXDraw.Flip();
}

const TickSteps& gameTickSteps() {
    static const TickSteps steps{
        .advanceFrameClock = advanceFrameClock,
        .clearFrame = clearFrame,
        .drawFloor = drawFloor,
        .drawHull = drawHull,
        .updateShots = updateShots,
        .drawTurret = drawTurret,
        .drawBuildings = drawBuildings,
        .drawReadout = drawReadout,
        .moveTank = moveTank,
        .presentFrame = presentFrame,
        .collideWithBuildings = collideWithBuildings,
        .updateBuildingDistances = updateBuildingDistances,
        .rebuildVisibleList = rebuildVisibleList,
        .sortVisibleList = sortVisibleList,
    };
    return steps;
}

// Drawing comes before moveTank, so a frame shows the tank where the previous tick left it.
// Collision must follow the move, to undo it before the next frame is drawn. Pointers are called
// unchecked, so a table has to fill them all.
void runTick(const TickSteps& steps) {
    try {
        for (TickStep step :
             {steps.advanceFrameClock, steps.clearFrame, steps.drawFloor, steps.drawHull,
              steps.updateShots, steps.drawTurret, steps.drawBuildings, steps.drawReadout,
              steps.moveTank, steps.presentFrame, steps.collideWithBuildings,
              steps.updateBuildingDistances, steps.rebuildVisibleList, steps.sortVisibleList})
            step();
    } catch (const std::exception& error) {
        // The error ends this tick only; the next one runs as usual.
        Application.ShowException(error.what());
    }
}

void TMainForm::DXTimerTimer() {
    runTick(gameTickSteps());
}

}  // namespace quarn
