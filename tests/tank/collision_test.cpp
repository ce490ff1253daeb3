/*
 * Checks what collideWithBuildings does when the tank overlaps a building: the scroll offset goes
 * back to the one saved before, and the speed drops to two thirds. Tests stand buildings in the
 * table with addBuilding, set both offsets and the speed with movedTo, make one call and read the
 * result back from game. That state is global, so each pass of a case table calls restart() first;
 * otherwise the buildings of earlier cases would still stand.
 */
#include "tank/collision.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "form/game_state.h"
#include "tank_fixture.h"

namespace quarn::testing {
namespace {

struct Footprint {
    int32_t xu;
    int32_t yu;
    int32_t bu;
    int32_t hu;
    float au = 1.0f;
};

class CollisionTest : public TankFixture {
protected:
    static void addBuilding(const Footprint& f) {
        // The count is raised before it serves as the index, so the first building goes into entry
        // 1.
        const int32_t i = ++game.level.anz;
        game.level.BuildingTable.xu[i] = f.xu;
        game.level.BuildingTable.yu[i] = f.yu;
        game.level.BuildingTable.bu[i] = f.bu;
        game.level.BuildingTable.hu[i] = f.hu;
        game.level.BuildingTable.au[i] = f.au;
        game.level.BuildingTable.tu[i] = 2.0f;
    }

    // The tank moved from (3, 4) at the end of the last tick to the given offset.
    static void movedTo(float x, float y, int32_t speed) {
        // The old offset differs from every new offset the cases use, so a restored offset cannot
        // be mistaken for an untouched one.
        game.prevScrollX = 3.0f;
        game.prevScrollY = 4.0f;
        game.scrollX = x;
        game.scrollY = y;
        game.tank.speed = speed;
    }
};

// The tank's footprint is the open square -17 < x < 18, -17 < y < 18 in view
// coordinates; touching an edge is no hit.
TEST_F(CollisionTest, OnlyOverlapPastTheContactBoundsBlocks) {
    struct Case {
        const char* edge;
        Footprint building;
        float scrollX;
        float scrollY;
        bool hit;
    };
    // An edge is the building's position plus the scroll offset: 17 + 0.5 = 17.5 is inside the
    // bound of 18 and hits, while -27 + 10 = -17 just touches. In the last row the far edge is 10
    // - 5 = 5, still past -17, so it hits.
    const Case cases[] = {
        {"left edge at 18", {18, -5, 10, 10}, 0.0f, 0.0f, false},
        {"left edge at 17.5", {17, -5, 10, 10}, 0.5f, 0.0f, true},
        {"right edge at -17", {-27, -5, 10, 10}, 0.0f, 0.0f, false},
        {"right edge at -16.5", {-27, -5, 10, 10}, 0.5f, 0.0f, true},
        {"top edge at 18", {-5, 18, 10, 10}, 0.0f, 0.0f, false},
        {"top edge at 17.5", {-5, 17, 10, 10}, 0.0f, 0.5f, true},
        {"bottom edge at -17", {-5, -27, 10, 10}, 0.0f, 0.0f, false},
        {"bottom edge at -16.5", {-5, -27, 10, 10}, 0.0f, 0.5f, true},
        {"negative extent, tested as given", {10, 10, -5, -5}, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        restart();
        addBuilding(c.building);
        movedTo(c.scrollX, c.scrollY, -50);
        collideWithBuildings();
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(game.scrollX, c.hit ? 3.0f : c.scrollX);
        EXPECT_EQ(game.scrollY, c.hit ? 4.0f : c.scrollY);
        EXPECT_EQ(game.tank.speed, c.hit ? -33 : -50);
        // True for both outcomes: a miss saves the new offset for the next tick, a hit leaves the
        // restored one.
        EXPECT_EQ(game.prevScrollX, game.scrollX);
        EXPECT_EQ(game.prevScrollY, game.scrollY);
    }
}

TEST_F(CollisionTest, OnlyEntriesStandingExactlyAtScaleOneBlock) {
    struct Case {
        int32_t bu;
        float au;
        bool hit;
    };
    // The scale is compared exactly, as 1.0000001f is the next float above 1. The last row would
    // overlap at -5, so a zero extent needs its own exclusion.
    const Case cases[] = {
        {10, 1.0f, true},        {10, 0.9f, false}, {10, 1.5f, false},
        {10, 1.0000001f, false}, {10, 0.0f, false}, {0, 1.0f, false},
    };
    for (const Case& c : cases) {
        restart();
        addBuilding({-5, -5, c.bu, 10, c.au});
        movedTo(0.0f, 0.0f, -50);
        collideWithBuildings();
        SCOPED_TRACE(::testing::Message() << "bu " << c.bu << " au " << c.au);
        EXPECT_EQ(game.scrollX, c.hit ? 3.0f : 0.0f);
        EXPECT_EQ(game.tank.speed, c.hit ? -33 : -50);
    }
}

TEST_F(CollisionTest, AHitCutsTheSpeedByAThirdTowardZero) {
    // Two thirds of the speed, cut toward zero: -50 gives -33.3 and so -33, and 1 gives 0.
    const std::pair<int32_t, int32_t> cases[] = {{-53, -35}, {-50, -33}, {38, 25}, {3, 2},
                                                 {-2, -1},   {1, 0},     {-1, 0},  {0, 0}};
    for (const auto& [before, after] : cases) {
        restart();
        addBuilding({-5, -5, 10, 10});
        movedTo(0.0f, 0.0f, before);
        collideWithBuildings();
        EXPECT_EQ(game.tank.speed, after) << "from " << before;
    }
}

TEST_F(CollisionTest, WithoutBuildingsNothingIsSaved) {
    for (const int32_t count : {0, -3}) {
        restart();
        game.level.anz = count;
        game.level.BuildingTable.bu[1] = 10;  // entries beyond the count are never read
        game.level.BuildingTable.hu[1] = 10;
        game.level.BuildingTable.xu[1] = -5;
        game.level.BuildingTable.yu[1] = -5;
        game.level.BuildingTable.au[1] = 1.0f;
        // With this offset entry 1 would start at 2, 3, right over the tank, so reading it would
        // show up as a hit.
        game.scrollX = 7.0f;
        game.scrollY = 8.0f;
        game.tank.speed = -50;
        collideWithBuildings();
        EXPECT_EQ(game.prevScrollX, 0.0f);
        EXPECT_EQ(game.prevScrollY, 0.0f);
        EXPECT_EQ(game.scrollX, 7.0f);
        EXPECT_EQ(game.tank.speed, -50);
    }
}

// Later buildings are tested against the offset an earlier hit restored.
TEST_F(CollisionTest, TheScanGoesOnAgainstTheRestoredOffset) {
    struct Case {
        const char* layout;
        Footprint first;
        Footprint second;
        int32_t speed;
    };
    const Footprint aroundOldPlace{-53, -54, 100, 100};  // covers view (0, 0) at offset (3, 4)
    const Footprint aroundNewPlace{150, 150, 100, 100};  // covers it at offset (-200, -200)
    // In the first row both buildings hit, the second one at the restored offset, so -50 becomes
    // -33 and then -22. In the second row the old place is tested while the offset is still -200,
    // misses, and is not tested again.
    const Case cases[] = {
        {"new place, then old place", aroundNewPlace, aroundOldPlace, -22},
        {"old place, then new place", aroundOldPlace, aroundNewPlace, -33},
    };
    for (const Case& c : cases) {
        restart();
        addBuilding(c.first);
        addBuilding(c.second);
        movedTo(-200.0f, -200.0f, -50);
        collideWithBuildings();
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(game.scrollX, 3.0f);
        EXPECT_EQ(game.scrollY, 4.0f);
        EXPECT_EQ(game.tank.speed, c.speed);
        EXPECT_EQ(game.prevScrollX, 3.0f);
        EXPECT_EQ(game.prevScrollY, 4.0f);
    }
}

TEST_F(CollisionTest, StartingInsideASolidBuildingHoldsTheTankAtTheStart) {
    addBuilding({-1000, -1000, 2000, 2000});
    addBuilding({-1000, -1000, 2000, 2000});
    game.tank.speed = -50;
    // No offset has been saved yet, so both hits restore the start value of zero and the speed is
    // cut twice.
    game.scrollY = 8.96f;
    collideWithBuildings();
    EXPECT_EQ(game.scrollX, 0.0f);
    EXPECT_EQ(game.scrollY, 0.0f);
    EXPECT_EQ(game.tank.speed, -22);
}

}  // namespace
}  // namespace quarn::testing
