/*
 * Checks where roofs land on the surface, when a roof is skipped and in which order buildings
 * cover each other. Most tests put entries straight into the visible list, call drawRoof or
 * drawBuildings and read the surface back by colour, since each dach picture has its own. The last
 * test starts from the building table instead and runs the distance, rebuild and sort steps first.
 * Loops over cases fill the surface again each time, because the checks scan all of it.
 */
#include "render/buildings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game_error.h"
#include "form/game_state.h"
#include "render/visible_list.h"
#include "render_fixture.h"

namespace quarn::testing {
namespace {

constexpr int32_t kMissingRoof = 99;  // outside dach: looking it up raises

class RoofTest : public RenderFixture {
protected:
    // One entry without walls (roof scale equal to base scale).
    static void setRoofEntry(int32_t k, int32_t xu, int32_t yu, int32_t bu, int32_t hu, float tu,
                             int32_t du) {
        // With au equal to tu the walls have (tu - au) * 100 = 0 slices, so drawBuildings leaves
        // only roof pixels to check.
        setEntry(k, {.xu = xu, .yu = yu, .bu = bu, .hu = hu, .tu = tu, .au = tu, .du = du});
    }
};

TEST_F(RoofTest, RoofCoversTheFootprintAtRoofScaleOnePixelWiderAndTaller) {
    struct Case {
        float tu;
        Bounds roof;
    };
    // At scale 1.5 the left side is -10 * 1.5 + 320 = 305 and the right 10 * 1.5 + 321 = 336; the
    // top 247.5 and bottom 263.5 lose their fractions.
    for (const Case c : {Case{1.0f, {310, 245, 331, 256}}, Case{1.5f, {305, 247, 336, 263}}}) {
        SCOPED_TRACE(c.tu);
        surface().Fill(kBackground);
        setRoofEntry(1, -10, 5, 20, 10, c.tu, 2);
        drawRoof(1);
        EXPECT_EQ(boundsOf(dachColour(2)), c.roof);
        EXPECT_EQ(countOf(dachColour(2)), (c.roof[2] - c.roof[0]) * (c.roof[3] - c.roof[1]));
    }
}

TEST_F(RoofTest, OffScreenTestsUseTheUnroundedValuesWith320And240) {
    struct Case {
        const char* situation;
        int32_t xu, yu, bu, hu;
        float scrollX, scrollY, tu;
        Bounds drawn;  // all zero: rejected, and no image looked up
    };
    // Rejection looks at the edge before the extra pixel is added: -330 + 10 + 320 = 0 is
    // rejected, though the drawn right side would be 1.
    const Case cases[] = {
        {"left value 640", 320, 0, 10, 10, 0.0f, 0.0f, 1.0f, {}},
        {"left value 640 at scale 2", 160, 0, 10, 10, 0.0f, 0.0f, 2.0f, {}},
        {"left value 639.9", 320, 0, 10, 10, -0.1f, 0.0f, 1.0f, {639, 240, 640, 251}},
        {"right value 0", -330, 0, 10, 10, 0.0f, 0.0f, 1.0f, {}},
        {"right value 0.5", -330, 0, 10, 10, 0.5f, 0.0f, 1.0f, {0, 240, 1, 251}},
        {"top value 480", 0, 240, 10, 10, 0.0f, 0.0f, 1.0f, {}},
        {"top value 479.5", 0, 239, 10, 10, 0.0f, 0.5f, 1.0f, {320, 479, 331, 480}},
        {"bottom value 0", 0, -250, 10, 10, 0.0f, 0.0f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        surface().Fill(kBackground);
        const bool drawn = c.drawn != Bounds{};
        // Rejected cases carry an index that raises when looked up, so the absence of an error
        // shows that rejection comes before the lookup.
        setRoofEntry(1, c.xu, c.yu, c.bu, c.hu, c.tu, drawn ? 0 : kMissingRoof);
        game.scrollX = c.scrollX;
        game.scrollY = c.scrollY;
        ASSERT_NO_THROW(drawRoof(1));
        EXPECT_EQ(boundsOf(dachColour(0)), c.drawn);
        if (!drawn) {
            EXPECT_TRUE(untouched());
        }
    }
}

TEST_F(RoofTest, BoundsAreTruncatedTowardZero) {
    // A roof image one pixel per column, so a stretch shows in the columns.
    constexpr int32_t kWidth = 20;
    Picture gradient = solidPicture(kWidth, 1, 0);
    for (int32_t column = 0; column < kWidth; ++column)
        gradient.pixels[static_cast<size_t>(column)] = static_cast<Pixel>(0x5100 + column);
    form().dach.Items(0).picture = gradient;

    struct Case {
        int32_t xu;
        int32_t left;  // -320.5 + 320 = -0.5 becomes 0; -1.5 becomes -1
    };
    for (const Case c : {Case{-320, 0}, Case{-321, -1}}) {
        SCOPED_TRACE(c.left);
        surface().Fill(kBackground);
        // Height 0 leaves the single row 240. The right side, -320 + 20 - 0.5 + 321 = 20.5,
        // becomes 20, so the image keeps its 20 columns; rounding the left side down to -1 would
        // stretch it over 21.
        setRoofEntry(1, c.xu, 0, kWidth, 0, 1.0f, 0);
        game.scrollX = -0.5f;
        drawRoof(1);
        for (int32_t x = 0; x < c.left + kWidth; ++x)
            EXPECT_EQ(surface().pixel(x, 240), 0x5100 + x - c.left) << "column " << x;
        EXPECT_EQ(surface().pixel(c.left + kWidth, 240), kBackground);
    }
}

TEST_F(RoofTest, RoofScaleBeyondTheIntegerRangeRaisesInvalidFloatOperation) {
    // The footprint spans the centre, so no off-screen test rejects it before its left side, about
    // -3.4e39, has to become an integer.
    setRoofEntry(1, -10, -5, 20, 10, 3.4e38f, 0);
    EXPECT_EQ(errorOf([] { drawRoof(1); }), "Ungültige Gleitkommaoperation");
    // The walls meet it first: their depth terms, held as floats, overflow.
    game.visibleCount = 1;
    EXPECT_EQ(errorOf(drawBuildings), "Gleitkommaüberlauf");
}

TEST_F(RoofTest, EmptyListAndEntriesWithoutWidthDrawAndLookUpNothing) {
    setRoofEntry(1, -10, -10, 20, 20, 1.0f, kMissingRoof);
    game.visibleCount = 0;
    ASSERT_NO_THROW(drawBuildings());
    // The entry would still cover column 310 on screen, so only the zero width keeps its missing
    // roof from being looked up.
    game.VisibleList.bu[1] = 0;
    game.visibleCount = 1;
    ASSERT_NO_THROW(drawBuildings());
    EXPECT_TRUE(untouched());
}

TEST_F(RoofTest, EntriesAreDrawnFromTheLastToTheFirst) {
    setRoofEntry(1, -10, -10, 20, 20, 1.0f, 0);
    setRoofEntry(2, 0, 0, 20, 20, 1.0f, 1);
    game.visibleCount = 2;
    drawBuildings();
    ExpectedFrame expected;
    expected.fill({320, 240, 341, 261}, dachColour(1));
    expected.fill({310, 230, 331, 251}, dachColour(0));
    EXPECT_EQ(expected.differenceFrom(surface()), "");
}

TEST_F(RoofTest, NearerBuildingOfTheTableCoversTheFartherOne) {
    // Equal distances too: the earlier in the table is drawn over the later.
    struct Building {
        int32_t xu, yu, du;
    };
    // Distances are about 7.07, 0, 14.14 and 14.14, so the list order is 2, 1, 3, 4 and painting
    // runs 4, 3, 1, 2. Buildings 3 and 4 share a rectangle; their different roofs show which was
    // painted later.
    const Building buildings[] = {{5, 5, 0}, {-5, -5, 1}, {10, 10, 2}, {10, 10, 1}};
    for (int32_t i = 1; i <= 4; ++i) {
        const Building& b = buildings[i - 1];
        game.level.BuildingTable.xu[i] = b.xu;
        game.level.BuildingTable.yu[i] = b.yu;
        game.level.BuildingTable.bu[i] = game.level.BuildingTable.hu[i] = 20;
        game.level.BuildingTable.tu[i] = game.level.BuildingTable.au[i] = 1.0f;
        game.level.BuildingTable.du[i] = b.du;
    }
    game.level.anz = 4;
    updateBuildingDistances();
    rebuildVisibleList();
    sortVisibleList();
    drawBuildings();
    ExpectedFrame expected;
    expected.fill({330, 250, 351, 271}, dachColour(1));  // building 4
    expected.fill({330, 250, 351, 271}, dachColour(2));  // building 3, same distance
    expected.fill({325, 245, 346, 266}, dachColour(0));  // building 1
    expected.fill({315, 235, 336, 256}, dachColour(1));  // building 2, nearest
    EXPECT_EQ(expected.differenceFrom(surface()), "");
}

}  // namespace
}  // namespace quarn::testing
