/*
 * Checks that drawFloor puts each tile at its table position plus the truncated scroll plus (320,
 * 240), clips it to the surface and draws in table order. Tests append tiles with addTile, set the
 * scroll and read the result back by colour, or compare the text of the error raised. Tiles add up
 * in the table, so loops over cases call resetGame before each one.
 */
#include "render/floor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/game_error.h"
#include "form/game_state.h"
#include "render_fixture.h"

namespace quarn::testing {
namespace {

constexpr int32_t kTileWidth = 8;
constexpr int32_t kTileHeight = 6;

class FloorTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Has to follow the base SetUp, which paints this list with 1x1 pictures; larger tiles
        // make position and clipping measurable.
        for (int32_t i = 0; i < form().so.Count(); ++i)
            form().so.Items(i).picture = solidPicture(kTileWidth, kTileHeight, soColour(i));
    }

    static void addTile(int32_t xF, int32_t yF, int32_t tF) {
        // Counting up first puts the first tile at index 1.
        ++game.level.fnz;
        game.level.FloorTileTable.xF[game.level.fnz] = xF;
        game.level.FloorTileTable.yF[game.level.fnz] = yF;
        game.level.FloorTileTable.tF[game.level.fnz] = tF;
    }

    Bounds tileAt(int32_t x, int32_t y) { return {x, y, x + kTileWidth, y + kTileHeight}; }
};

TEST_F(FloorTest, NoTilesLeavesTheGroundColour) {
    game.level.fnz = 0;
    drawFloor();
    EXPECT_TRUE(untouched());
}

TEST_F(FloorTest, ScrollIsTruncatedTowardZeroBeforeItIsAdded) {
    struct Case {
        float scrollX, scrollY;
        int32_t x, y;
    };
    // Adding first and truncating afterwards would turn 100 + 320 - 0.5 into 419; cutting -0.5 to
    // 0 beforehand gives 420.
    for (const Case c : {Case{0.0f, 0.0f, 420, 240}, Case{-0.5f, -1.5f, 420, 239},
                         Case{-1.5f, 2.9f, 419, 242}, Case{2.9f, -0.5f, 422, 240}}) {
        SCOPED_TRACE(::testing::Message() << "scroll " << c.scrollX << ", " << c.scrollY);
        resetGame();
        surface().Fill(kBackground);
        addTile(100, 0, 0);
        game.scrollX = c.scrollX;
        game.scrollY = c.scrollY;
        drawFloor();
        EXPECT_EQ(boundsOf(soColour(0)), tileAt(c.x, c.y));
        EXPECT_EQ(countOf(soColour(0)), kTileWidth * kTileHeight);
    }
}

TEST_F(FloorTest, HigherIndexIsDrawnOverLowerAndOffSurfaceTilesDisturbNothing) {
    addTile(-10, -10, 0);
    addTile(-10, -10, 1);
    addTile(320, 0, 0);   // just right of the surface
    addTile(-328, 0, 0);  // just left of it
    addTile(0, 240, 0);   // just below
    addTile(0, -246, 0);  // just above
    drawFloor();
    // Covers both claims: tile 2 hides tile 1 completely, and the four edge tiles, drawn later,
    // leave nothing. The left one, for example, ends at -328 + 320 + 8 = 0.
    EXPECT_EQ(countOf(soColour(0)), 0);
    EXPECT_EQ(boundsOf(soColour(1)), tileAt(310, 230));
    EXPECT_EQ(countOf(soColour(1)), kTileWidth * kTileHeight);
}

TEST_F(FloorTest, PartlyVisibleTilesAreClippedAtEveryEdge) {
    addTile(-323, -243, 0);
    addTile(315, 237, 1);
    drawFloor();
    EXPECT_EQ(boundsOf(soColour(0)), (Bounds{0, 0, 5, 3}));
    EXPECT_EQ(boundsOf(soColour(1)), (Bounds{635, 477, 640, 480}));
}

TEST_F(FloorTest, BadImageIndexEndsTheFloorAtThatTile) {
    for (const int32_t badIndex : {2, 5, -1}) {
        SCOPED_TRACE(badIndex);
        resetGame();
        surface().Fill(kBackground);
        addTile(0, 0, 0);
        addTile(100000, 100000, badIndex);  // far off the surface: still looked up
        addTile(20, 0, 1);
        EXPECT_EQ(errorOf(drawFloor), "Der Index der Liste überschreitet das Maximum (" +
                                          std::to_string(badIndex) + ")");
        // What was drawn before the error stays on the surface; the third tile is not reached.
        EXPECT_EQ(boundsOf(soColour(0)), tileAt(320, 240));
        EXPECT_EQ(countOf(soColour(1)), 0);
    }
}

TEST_F(FloorTest, PositionsWrapLikeThe32BitOriginal) {
    // 2147483647 + 2147483520 + 320 wraps round to 191.
    addTile(std::numeric_limits<int32_t>::max(), 0, 0);
    addTile(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), 1);
    // The largest float below 2^31, so the scroll itself still converts and only the sum wraps.
    // The second tile's x becomes 192, within the surface, but its y stays far above it.
    game.scrollX = 2147483520.0f;
    drawFloor();
    EXPECT_EQ(boundsOf(soColour(0)), tileAt(191, 240));
    EXPECT_EQ(countOf(soColour(1)), 0);
}

TEST_F(FloorTest, ScrollBeyondTheIntegerRangeRaisesInvalidFloatOperation) {
    addTile(0, 0, 0);
    // Unlike the sums, a scroll that does not fit 32 bits raises instead of wrapping.
    game.scrollY = 3.0e9f;
    EXPECT_EQ(errorOf(drawFloor), "Ungültige Gleitkommaoperation");
}

}  // namespace
}  // namespace quarn::testing
