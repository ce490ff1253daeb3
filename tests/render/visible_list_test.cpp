/*
 * Checks the three steps that turn the building table into the visible list: distances from the
 * view centre, selection by a window around it, and sorting nearest first. Tests fill the table
 * with setBuilding, run the steps and compare list entries with the buildings they should copy.
 * Table and list are both indexed from 1 and live in the shared game state, so loops over cases
 * call resetGame first. Expected orders are written out for a small table and worked out by a
 * stable sort for large ones.
 */
#include "render/visible_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "form/game_state.h"
#include "support/game_fixture.h"

namespace quarn::testing {
namespace {

// Left, top, width and height before scaling; with no scroll, (0, 0) is the view centre.
struct Footprint {
    int32_t xu, yu, bu, hu;
};

class VisibleListTest : public GameFixture {
protected:
    // Building i with its footprint; every other field carries i, so an entry shows
    // which building it copies and that its sixteen fields moved together.
    static void setBuilding(int32_t i, const Footprint& f) {
        Buildings& b = game.level.BuildingTable;
        b.xu[i] = f.xu;
        b.yu[i] = f.yu;
        b.bu[i] = f.bu;
        b.hu[i] = f.hu;
        b.tlu[i] = 1000 + i;
        b.tou[i] = 2000 + i;
        b.tru[i] = 3000 + i;
        b.tuu[i] = 4000 + i;
        b.blu[i] = 5000 + i;
        b.bou[i] = 6000 + i;
        b.bru[i] = 7000 + i;
        b.buu[i] = 8000 + i;
        b.du[i] = i;
        // Steps of 1/4096 are exact in a float, so buildings get distinct scales that can be
        // compared without tolerance.
        b.tu[i] = 1.0f + static_cast<float>(i) / 4096;
        b.au[i] = 1.0f - static_cast<float>(i) / 4096;
        // The count only grows here, and indices skipped below i count as buildings too.
        game.level.anz = std::max(game.level.anz, i);
    }

    static void expectEntryIsBuilding(int32_t k, int32_t i) {
        SCOPED_TRACE(::testing::Message() << "entry " << k << ", building " << i);
        const Buildings& b = game.level.BuildingTable;
        const VisibleEntries& v = game.VisibleList;
        ASSERT_EQ(v.du[k], i);
        EXPECT_EQ(v.xu[k], b.xu[i]);
        EXPECT_EQ(v.yu[k], b.yu[i]);
        EXPECT_EQ(v.bu[k], b.bu[i]);
        EXPECT_EQ(v.hu[k], b.hu[i]);
        EXPECT_EQ(v.tlu[k], b.tlu[i]);
        EXPECT_EQ(v.tou[k], b.tou[i]);
        EXPECT_EQ(v.tru[k], b.tru[i]);
        EXPECT_EQ(v.tuu[k], b.tuu[i]);
        EXPECT_EQ(v.blu[k], b.blu[i]);
        EXPECT_EQ(v.bou[k], b.bou[i]);
        EXPECT_EQ(v.bru[k], b.bru[i]);
        EXPECT_EQ(v.buu[k], b.buu[i]);
        EXPECT_EQ(v.tu[k], b.tu[i]);
        EXPECT_EQ(v.au[k], b.au[i]);
        EXPECT_EQ(v.dist[k], b.dist[i]);
    }

    static void runListSteps() {
        // Distances come first: the list entries carry them and the sort goes by them.
        updateBuildingDistances();
        rebuildVisibleList();
        sortVisibleList();
    }

    // The order the list must end in: all qualifying buildings stably sorted by dist,
    // cut at the list's capacity.
    static std::vector<int32_t> nearestInStableOrder(std::vector<int32_t> qualifying) {
        // Reads dist from the table, so the distance step must have run. Equal distances keep the
        // order passed in, which must therefore be table order.
        std::stable_sort(qualifying.begin(), qualifying.end(), [](int32_t a, int32_t b) {
            return game.level.BuildingTable.dist[a] < game.level.BuildingTable.dist[b];
        });
        qualifying.resize(std::min<size_t>(qualifying.size(), kVisibleListCapacity));
        return qualifying;
    }

    static void expectListHolds(const std::vector<int32_t>& buildings) {
        // A wrong count stops here, before the loop could read past the end of the vector.
        ASSERT_EQ(game.visibleCount, static_cast<int32_t>(buildings.size()));
        for (int32_t k = 1; k <= game.visibleCount; ++k) expectEntryIsBuilding(k, buildings[k - 1]);
    }
};

TEST_F(VisibleListTest, DistanceOfEachCase) {
    struct Case {
        const char* situation;
        Footprint footprint;
        float scrollX;
        float dist;
    };
    // Corner (30, 40) is sqrt(900 + 1600) = 50 away. A centre exactly on an edge line does not
    // count as inside: those two cases expect 10, the distance to a corner such as (-10, 0), and
    // not 0.
    const Case cases[] = {
        {"centre inside", {-10, -10, 20, 20}, 0.0f, 0.0f},
        {"below, edge", {-10, 50, 20, 10}, 0.0f, 50.0f},
        {"right, edge", {30, -5, 5, 10}, 0.25f, 30.25f},
        {"above, edge", {-10, -60, 20, 10}, 0.0f, 50.0f},
        {"left, edge", {-40, -5, 10, 10}, 0.0f, 30.0f},
        {"corner x0 y0", {30, 40, 10, 10}, 0.0f, 50.0f},
        {"corner x1 y0", {-40, 40, 10, 10}, 0.0f, 50.0f},
        {"corner x0 y1", {30, -60, 10, 20}, 0.0f, 50.0f},
        {"corner x1 y1", {-50, -60, 20, 20}, 0.0f, 50.0f},
        {"centre on the top edge line", {-10, 0, 20, 10}, 0.0f, 10.0f},
        {"centre on the left edge line", {0, -10, 20, 20}, 0.0f, 10.0f},
        {"corner distance held as a float", {1, 1, 5, 5}, 0.0f, static_cast<float>(std::sqrt(2.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        resetGame();
        setBuilding(1, c.footprint);
        game.scrollX = c.scrollX;
        updateBuildingDistances();
        EXPECT_EQ(game.level.BuildingTable.dist[1], c.dist);
    }
}

TEST_F(VisibleListTest, BuildingWithoutWidthKeepsItsOldDistanceAndIsNeverListed) {
    setBuilding(1, {-10, -10, 0, 20});
    // Worked out afresh it would be 10, from the right edge at x = -10, so a surviving 7 shows the
    // building was passed over.
    game.level.BuildingTable.dist[1] = 7.0f;
    runListSteps();
    EXPECT_EQ(game.level.BuildingTable.dist[1], 7.0f);
    EXPECT_EQ(game.visibleCount, 0);
}

TEST_F(VisibleListTest, WindowIsA320SquareOnTheUnscaledFootprint) {
    struct Case {
        const char* situation;
        Footprint footprint;
        float scrollX;
        bool listed;
    };
    // Both bounds are exclusive: 319 + 0.5 is listed, while 320 and -330 + 10 = -320 are not. If
    // the roof scale of 5 counted, 319.5 would become 1597.5 and drop out.
    const Case cases[] = {
        {"left edge at 320", {320, 0, 10, 10}, 0.0f, false},
        {"left edge at 319.5", {319, 0, 10, 10}, 0.5f, true},
        {"right edge at -320", {-330, 0, 10, 10}, 0.0f, false},
        {"right edge at -319.5", {-330, 0, 10, 10}, 0.5f, true},
        {"top edge at 300, below the screen", {0, 300, 10, 10}, 0.0f, true},
        {"top edge at 320", {0, 320, 10, 10}, 0.0f, false},
        {"bottom edge at -320", {0, -330, 10, 10}, 0.0f, false},
        {"bottom edge at -319", {0, -329, 10, 10}, 0.0f, true},
        {"no width", {0, 0, 0, 10}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        resetGame();
        setBuilding(1, c.footprint);
        game.level.BuildingTable.tu[1] = 5.0f;  // a large roof scale does not widen the window
        game.scrollX = c.scrollX;
        runListSteps();
        EXPECT_EQ(game.visibleCount, c.listed ? 1 : 0);
    }
}

TEST_F(VisibleListTest, SortedNearestFirstWithEqualDistancesInTableOrder) {
    setBuilding(1, {30, -5, 5, 10});     // 30
    setBuilding(2, {10, -5, 5, 10});     // 10
    setBuilding(3, {500, 0, 5, 5});      // outside the window
    setBuilding(4, {20, -5, 5, 10});     // 20
    setBuilding(5, {-20, -5, 10, 10});   // 10
    setBuilding(6, {-10, -10, 20, 20});  // 0
    setBuilding(7, {-35, -5, 5, 10});    // 30
    runListSteps();
    // Distances in this order are 0, 10, 10, 20, 30, 30; the pairs 2, 5 and 1, 7 stay in table
    // order.
    expectListHolds({6, 2, 5, 4, 1, 7});
}

TEST_F(VisibleListTest, OfMoreThanAHundredTheHundredNearestAreKept) {
    // Distances 1..75, each twice; the nearest hundred are 1..50 from both halves.
    std::vector<int32_t> qualifying;
    for (int32_t i = 1; i <= 150; ++i) {
        // 37 and 75 share no factor, so 75 indices in a row give each distance from 1 to 75 once,
        // out of order: 38, 75, 37 for the first three. The footprint spans the centre's height,
        // so xu is the distance.
        setBuilding(i, {(i * 37) % 75 + 1, -5, 5, 10});
        qualifying.push_back(i);
    }
    setBuilding(151, {400, 0, 5, 5});  // near but outside the window
    runListSteps();
    const std::vector<int32_t> expected = nearestInStableOrder(qualifying);
    expectListHolds(expected);
    EXPECT_EQ(game.VisibleList.dist[1], 1.0f);
    EXPECT_EQ(game.VisibleList.dist[100], 50.0f);
}

TEST_F(VisibleListTest, AFullTableInViewKeepsTheNearestBuildings) {
    struct Layout {
        const char* name;
        Footprint (*footprint)(int32_t i);
    };
    const Layout layouts[] = {
        {"all stacked, the nearest last",
         [](int32_t i) {
             // The last building, at distance 0, must get in although enough others to fill the
             // list come before it; the rest tie at 50 and the lowest indices stay.
             return i < kMaxBuildings ? Footprint{-10, 50, 20, 10} : Footprint{-5, -5, 10, 10};
         }},
        {"nearer the later in the table",
         [](int32_t i) {
             // The distance falls from at most 310 to 10, inside the window throughout. No
             // building is farther than an earlier one, so keeping the first ones found would
             // fail.
             return Footprint{310 - i * 300 / kMaxBuildings, -5, 5, 10};
         }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        resetGame();
        std::vector<int32_t> all(kMaxBuildings);
        std::iota(all.begin(), all.end(), 1);
        for (const int32_t i : all) setBuilding(i, layout.footprint(i));
        runListSteps();
        expectListHolds(nearestInStableOrder(all));
    }
}

}  // namespace
}  // namespace quarn::testing
