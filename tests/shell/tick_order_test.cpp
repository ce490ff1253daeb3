#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_error.h"
#include "shell/application.h"
#include "shell/tick.h"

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

TEST(GameTickSteps, AreTheGameOwnSteps) {
    const TickSteps& steps = gameTickSteps();
    EXPECT_EQ(steps.presentFrame, &presentFrame);
    for (TickStep step :
         {steps.advanceFrameClock, steps.clearFrame, steps.drawFloor, steps.drawHull,
          steps.updateShots, steps.drawTurret, steps.drawBuildings, steps.drawReadout,
          steps.moveTank, steps.collideWithBuildings, steps.updateBuildingDistances,
          steps.rebuildVisibleList, steps.sortVisibleList})
        EXPECT_NE(step, nullptr);
}

}  // namespace
}  // namespace quarn
