#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "render/buildings.h"
#include "render/floor.h"
#include "render/visible_list.h"
#include "shell/application.h"
#include "shell/frame_clock.h"
#include "shell/readout.h"
#include "shell/tick.h"
#include "tank/collision.h"
#include "tank/shots.h"
#include "tank/tank_motion.h"
#include "tank/tank_sprites.h"

namespace quarn {
namespace {

std::vector<std::string> recorded;
std::string failingStep;

template <const char* Name>
void recordStep() {
    recorded.emplace_back(Name);
    if (failingStep == Name) throw GameError("Der Index der Liste überschreitet das Maximum (7)");
}

#define STEP(name) inline constexpr char name##Name[] = #name;
STEP(advanceFrameClock)
STEP(clearFrame)
STEP(drawFloor)
STEP(drawHull)
STEP(updateShots)
STEP(drawTurret)
STEP(drawBuildings)
STEP(drawReadout)
STEP(moveTank)
STEP(presentFrame)
STEP(collideWithBuildings)
STEP(updateBuildingDistances)
STEP(rebuildVisibleList)
STEP(sortVisibleList)
#undef STEP

const TickSteps recordingSteps{
    recordStep<advanceFrameClockName>,
    recordStep<clearFrameName>,
    recordStep<drawFloorName>,
    recordStep<drawHullName>,
    recordStep<updateShotsName>,
    recordStep<drawTurretName>,
    recordStep<drawBuildingsName>,
    recordStep<drawReadoutName>,
    recordStep<moveTankName>,
    recordStep<presentFrameName>,
    recordStep<collideWithBuildingsName>,
    recordStep<updateBuildingDistancesName>,
    recordStep<rebuildVisibleListName>,
    recordStep<sortVisibleListName>,
};

const std::vector<std::string> kTickOrder{
    "advanceFrameClock",  "clearFrame",           "drawFloor",
    "drawHull",           "updateShots",          "drawTurret",
    "drawBuildings",      "drawReadout",          "moveTank",
    "presentFrame",       "collideWithBuildings", "updateBuildingDistances",
    "rebuildVisibleList", "sortVisibleList",
};

class TickOrder : public ::testing::Test {
protected:
    void SetUp() override {
        recorded.clear();
        failingStep.clear();
        Application.showReport = [this](const std::string& line) { reports.push_back(line); };
    }
    void TearDown() override { Application = TApplication{}; }
    std::vector<std::string> reports;
};

TEST_F(TickOrder, RunsTheFourteenStepsInOrder) {
    runTick(recordingSteps);
    EXPECT_EQ(recorded, kTickOrder);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TickOrder, AnErrorEndsTheTickAtItsStepAndIsReportedWithAFullStop) {
    failingStep = "drawBuildings";
    runTick(recordingSteps);
    const std::vector<std::string> upToFailure(kTickOrder.begin(), kTickOrder.begin() + 7);
    EXPECT_EQ(recorded, upToFailure);  // no motion, no present, no list rebuild
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Der Index der Liste überschreitet das Maximum (7).");

    // The next tick runs again from the start and meets the same error again.
    recorded.clear();
    runTick(recordingSteps);
    EXPECT_EQ(recorded.size(), 7u);
    EXPECT_EQ(reports.size(), 2u);
}

TEST(GameTickSteps, EverySlotHoldsTheStepOfItsName) {
    const TickSteps& steps = gameTickSteps();
    const std::pair<const char*, std::pair<TickStep, TickStep>> slots[] = {
        {"advanceFrameClock", {steps.advanceFrameClock, advanceFrameClock}},
        {"clearFrame", {steps.clearFrame, clearFrame}},
        {"drawFloor", {steps.drawFloor, drawFloor}},
        {"drawHull", {steps.drawHull, drawHull}},
        {"updateShots", {steps.updateShots, updateShots}},
        {"drawTurret", {steps.drawTurret, drawTurret}},
        {"drawBuildings", {steps.drawBuildings, drawBuildings}},
        {"drawReadout", {steps.drawReadout, drawReadout}},
        {"moveTank", {steps.moveTank, moveTank}},
        {"presentFrame", {steps.presentFrame, presentFrame}},
        {"collideWithBuildings", {steps.collideWithBuildings, collideWithBuildings}},
        {"updateBuildingDistances", {steps.updateBuildingDistances, updateBuildingDistances}},
        {"rebuildVisibleList", {steps.rebuildVisibleList, rebuildVisibleList}},
        {"sortVisibleList", {steps.sortVisibleList, sortVisibleList}},
    };
    for (const auto& [name, slot] : slots) EXPECT_EQ(slot.first, slot.second) << name;
}

}  // namespace
}  // namespace quarn
