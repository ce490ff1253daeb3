#include "render/walls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/game_error.h"
#include "form/game_state.h"
#include "render_fixture.h"

namespace quarn::testing {
namespace {

class WallsTest : public RenderFixture {
protected:
    static std::string errorOfDrawingWalls() {
        try {
            drawWalls(1);
        } catch (const GameError& error) {
            return error.what();
        }
        return "no error";
    }

    // Column 320 from row `top` on, one pixel per row.
    std::vector<Pixel> column(int32_t top, int32_t rows) {
        std::vector<Pixel> pixels;
        for (int32_t y = top; y < top + rows; ++y) pixels.push_back(surface().pixel(320, y));
        return pixels;
    }
};

// The colour of slice i of a top or bottom face: 25 ground-floor strips, then storeys
// of 15, nothing above slice 235; without ground floor storeys from slice 1 to 225.
Pixel topFaceSliceColour(int32_t i, int32_t tou, int32_t bou) {
    if (bou == NoGroundFloor) return i <= 225 ? uoColour(15 * tou + (i - 1) % 15) : kBackground;
    if (i <= 25) return buoColour(25 * bou + i - 1);
    return i <= 235 ? uoColour(15 * tou + (i - 26) % 15) : kBackground;
}

// A top face 100 below the centre: slice i lies on row 240 + 100 * au + i, and its strip
// (two to three pixels thick) is covered by the next slice's but for that row.
TEST_F(WallsTest, SliceCountComesFromTheDifferenceOfTheTwoFloats) {
    struct Case {
        float tu;
        float au;
        int32_t sliceCount;
    };
    // 1.3f * 100 - 1.0f * 100 would give 30 slices; (1.3f - 1.0f) * 100 gives 29. The
    // difference is taken exactly: rounded to a float first, 1.57 over 0.54 gives 102.
    for (const Case c : {Case{1.3f, 1.0f, 29}, Case{1.5f, 1.0f, 50}, Case{1.8f, 1.0f, 79},
                         Case{1.57f, 0.54f, 103}}) {
        SCOPED_TRACE(c.tu);
        surface().Fill(kBackground);
        setEntry(1, {.xu = -50,
                     .yu = 100,
                     .bu = 100,
                     .hu = 50,
                     .tu = c.tu,
                     .au = c.au,
                     .tou = 2,
                     .bou = 1});
        drawWalls(1);
        const auto baseRow = static_cast<int32_t>(240 + 100 * c.au + 0.5f);
        std::vector<Pixel> expected(11, kBackground);  // the rows down to the base
        for (int32_t i = 1; i <= c.sliceCount; ++i) expected.push_back(topFaceSliceColour(i, 2, 1));
        expected.push_back(topFaceSliceColour(c.sliceCount, 2, 1));
        expected.resize(expected.size() + 10, kBackground);
        EXPECT_EQ(column(baseRow - 10, static_cast<int32_t>(expected.size())), expected);
    }
}

TEST_F(WallsTest, StripsOfTheGroundFloorAndTheStoreysBySliceNumber) {
    struct Case {
        int32_t slice;
        int32_t bou;
        Pixel colour;
    };
    const Case cases[] = {
        {1, 1, buoColour(25)},
        {25, 1, buoColour(49)},
        {26, 1, uoColour(30)},
        {40, 1, uoColour(44)},
        {41, 1, uoColour(30)},
        {1, NoGroundFloor, uoColour(30)},
        {15, NoGroundFloor, uoColour(44)},
        {16, NoGroundFloor, uoColour(30)},
    };
    setEntry(1, {.xu = -50, .yu = 100, .bu = 100, .hu = 50, .tu = 2.4f, .au = 1.0f, .tou = 2});
    for (const int32_t bou : {1, NoGroundFloor}) {
        // 25 * 666 lies outside the ground-floor lists: they are never read.
        game.VisibleList.bou[1] = bou;
        surface().Fill(kBackground);
        ASSERT_NO_THROW(drawWalls(1));
        for (const Case& c : cases) {
            if (c.bou != bou) continue;
            EXPECT_EQ(surface().pixel(320, 340 + c.slice), c.colour)
                << "slice " << c.slice << ", bou " << bou;
        }
    }
}

// A top face 50 below the centre with 250 slices takes every second one, on row
// 290 + i/2, two rows thick: the wall is open above its last storey.
TEST_F(WallsTest, WallIsOpenAboveItsTopStorey) {
    struct Case {
        int32_t bou;
        int32_t lastSlice;
    };
    for (const Case c : {Case{1, 234}, Case{NoGroundFloor, 224}}) {
        SCOPED_TRACE(c.bou);
        surface().Fill(kBackground);
        setEntry(1, {.xu = -50,
                     .yu = 50,
                     .bu = 100,
                     .hu = 50,
                     .tu = 3.5f,
                     .au = 1.0f,
                     .tou = 3,
                     .bou = c.bou});
        drawWalls(1);
        const int32_t lastRow = 290 + c.lastSlice / 2 + 1;
        EXPECT_EQ(surface().pixel(320, lastRow), topFaceSliceColour(c.lastSlice, 3, c.bou));
        EXPECT_EQ(column(lastRow + 1, 20), std::vector<Pixel>(20, kBackground));
    }
}

// 33 below the centre with 50 slices: faceDepth 16.5 gives sliceStride 3, and taken
// slice 3m lies on row 272 + m.
TEST_F(WallsTest, StrideThreeTakesEveryThirdSlice) {
    setEntry(
        1, {.xu = -50, .yu = 33, .bu = 100, .hu = 50, .tu = 1.5f, .au = 1.0f, .tou = 2, .bou = 1});
    drawWalls(1);
    const std::vector<Pixel> expected = {
        kBackground,        buoColour(25 + 2),  buoColour(25 + 5),  buoColour(25 + 8),
        buoColour(25 + 11), buoColour(25 + 14), buoColour(25 + 17), buoColour(25 + 20),
        buoColour(25 + 23), uoColour(30 + 1),   uoColour(30 + 4),   uoColour(30 + 7),
        uoColour(30 + 10),  uoColour(30 + 13),  uoColour(30 + 1),   uoColour(30 + 4),
        uoColour(30 + 7),   kBackground,
    };
    EXPECT_EQ(column(272, static_cast<int32_t>(expected.size())), expected);
}

// A footprint 8 wide around the centre with roof scale 5: every face is drawn, each
// 25th slice, and slice 25k makes a square ring of half-size 4 + k. Slices above 235
// draw nothing.
TEST_F(WallsTest, AllFourFacesAreDrawnInOrderTopLeftBottomRight) {
    setEntry(1, {.xu = -4, .yu = -4, .bu = 8, .hu = 8, .tu = 5.0f, .au = 1.0f, .tou = 4, .bou = 2});
    drawWalls(1);

    auto strip = [](int32_t slice, Pixel (*upper)(int32_t), Pixel (*ground)(int32_t)) {
        return slice <= 25 ? ground(50 + slice - 1) : upper(60 + (slice - 26) % 15);
    };
    ExpectedFrame expected;
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t o = 4 + k;
        expected.fill({320 - o, 240 - o, 321 + o, 241 - o}, strip(25 * k, uoColour, buoColour));
    }
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t o = 4 + k;
        expected.fill({320 - o, 240 - o, 321 - o, 241 + o}, strip(25 * k, rlColour, brlColour));
    }
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t o = 4 + k;
        expected.fill({320 - o, 240 + o, 321 + o, 241 + o}, strip(25 * k, uoColour, buoColour));
    }
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t o = 4 + k;
        expected.fill({320 + o, 240 - o, 321 + o, 241 + o}, strip(25 * k, rlColour, brlColour));
    }
    EXPECT_EQ(expected.differenceFrom(surface()), "");
}

TEST_F(WallsTest, FaceOnTheCentreLineDrawsOneOnePixelStripAtItsLastSlice) {
    setEntry(1,
             {.xu = -50, .yu = 0, .bu = 100, .hu = 50, .tu = 1.3f, .au = 1.0f, .tou = 2, .bou = 1});
    drawWalls(1);
    ExpectedFrame expected;
    expected.fill({255, 240, 385, 241}, uoColour(30 + 3));  // slice 29 at scale 1.29
    EXPECT_EQ(expected.differenceFrom(surface()), "");
}

TEST_F(WallsTest, NoSlicesBelowOneHundredthOfScale) {
    // Every slot outside its list: a single lookup would raise.
    for (const float tu : {1.0f, 1.0099f, 0.5f}) {
        SCOPED_TRACE(tu);
        setEntry(
            1,
            {.xu = -4, .yu = -4, .bu = 8, .hu = 8, .tu = tu, .au = 1.0f, .tou = 1000, .bou = 1000});
        ASSERT_NO_THROW(drawWalls(1));
    }
    EXPECT_TRUE(untouched());
}

// A top face 1 or 2 below the centre with 50 slices: faceDepth 0.5 gives sliceStride
// 100, beyond the last slice; faceDepth 1 gives 50, the last slice alone.
TEST_F(WallsTest, FaceShallowerThanAPixelDrawsNoStrip) {
    struct Case {
        int32_t yu;
        Bounds strip;
    };
    for (const Case c : {Case{1, {}}, Case{2, {245, 243, 396, 244}}}) {
        SCOPED_TRACE(c.yu);
        surface().Fill(kBackground);
        setEntry(1, {.xu = -50,
                     .yu = c.yu,
                     .bu = 100,
                     .hu = 50,
                     .tu = 1.5f,
                     .au = 1.0f,
                     .tou = 2,
                     .bou = 1});
        drawWalls(1);
        EXPECT_EQ(boundsOf(uoColour(30 + 9)), c.strip);
        EXPECT_EQ(countOf(kBackground), kSurfaceWidth * kSurfaceHeight -
                                            (c.strip[2] - c.strip[0]) * (c.strip[3] - c.strip[1]));
    }
}

// Bottom face 200 above the centre, base scale 0, roof scale 5.5: slice i lies on
// y = 241 - 2i with strips 11 thick. Slice 120 has y - B = -10 exactly and is skipped
// though it would reach row 0, which keeps slice 119's strip.
TEST_F(WallsTest, BottomFaceSkipsStripsWhoseUpperEdgeIsTenAboveTheScreen) {
    setEntry(
        1,
        {.xu = -50, .yu = -300, .bu = 100, .hu = 100, .tu = 5.5f, .au = 0.0f, .tou = 2, .bou = 1});
    drawWalls(1);
    const Pixel slice118 = uoColour(30 + 2), slice119 = uoColour(30 + 3);
    EXPECT_EQ(column(0, 5), (std::vector<Pixel>{slice119, slice119, slice119, slice118, slice118}));
}

// Top face 200 below the centre, scale 1 to tu: slice i on y = 440 + 2i, strips
// 2 * (tu + 1) thick. Slice 26, the first from the upper list, lies at y = 492 below
// the screen; the upper set is outside its list, so a lookup shows it was not skipped.
TEST_F(WallsTest, TopFaceSkipsOnlyStripsWhoseUpperEdgeLessThicknessIsBelowTheScreen) {
    struct Case {
        float tu;
        const char* error;
    };
    // y - B = 480: skipped. y - B = 479: passed on, and clipped by the draw.
    for (const Case c : {Case{5.0f, "no error"},
                         Case{5.5f, "Der Index der Liste überschreitet das Maximum (1500)"}}) {
        SCOPED_TRACE(c.tu);
        setEntry(1, {.xu = -50,
                     .yu = 200,
                     .bu = 100,
                     .hu = 50,
                     .tu = c.tu,
                     .au = 1.0f,
                     .tou = 100,
                     .bou = 1});
        EXPECT_EQ(errorOfDrawingWalls(), c.error);
    }
}

// Side faces at the first storey slice, 26, with the upper set outside its list: an
// error shows the slice was passed on. The left face at x = 720 + 4i takes B off
// before comparing with 640; the right face at x = 71 - 2.5i compares x itself with 0
// although its strip reaches left of x.
TEST_F(WallsTest, SideFacesSkipTestsAtTheirBounds) {
    struct Case {
        const char* situation;
        int32_t xu;
        float tu;
        const char* error;
    };
    const char* passed = "Der Index der Liste überschreitet das Maximum (1500)";
    const Case cases[] = {
        {"left face, x - B = 640", 400, 45.0f, "no error"},
        {"left face, x - B = 639", 400, 45.25f, passed},
        {"right face, x = 6, x - B = -9", -350, 5.0f, passed},
        {"right face, x = -6.6", -360, 5.0f, "no error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        setEntry(1, {.xu = c.xu,
                     .yu = -50,
                     .bu = 100,
                     .hu = 100,
                     .tu = c.tu,
                     .au = 1.0f,
                     .tou = 100,
                     .bou = 1});
        EXPECT_EQ(errorOfDrawingWalls(), c.error);
    }
}

TEST_F(WallsTest, SlotOutsideItsListRaisesWithTheSlotNumber) {
    struct Case {
        int32_t tou, bou;
        int32_t slot;
    };
    const Case cases[] = {
        {0, 10, 250},                             // first ground-floor strip
        {13, 0, 195},                             // first storey strip, after the ground floor
        {-1, NoGroundFloor, -15},                 // negative set
        {2147483647, NoGroundFloor, 2147483633},  // 15 * tou wraps in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        surface().Fill(kBackground);
        setEntry(1, {.xu = -50,
                     .yu = 100,
                     .bu = 100,
                     .hu = 50,
                     .tu = 2.4f,
                     .au = 1.0f,
                     .tou = c.tou,
                     .bou = c.bou});
        EXPECT_EQ(errorOfDrawingWalls(),
                  "Der Index der Liste überschreitet das Maximum (" + std::to_string(c.slot) + ")");
    }
}

// Above the last slice with a strip the wall is open, but each taken slice's rectangle
// is still worked out: a side beyond the 32-bit range fails the tick there. A top face
// just above the centre over a wide footprint: slice s puts its left end at X·s + 320.
TEST_F(WallsTest, OpenTopFailsWhereASliceRectangleLeavesTheIntegerRange) {
    struct Case {
        int32_t xu, bu;
        float tu;
        int32_t bou;
        const char* error;
    };
    const Case cases[] = {
        {-1000, 2000, 3e6f, 1, "Ungültige Gleitkommaoperation"},  // -1000·s passes -2^31
        {-1000, 2000, 3e6f, NoGroundFloor, "Ungültige Gleitkommaoperation"},
        {-1000, 2000, 2e6f, 1, "no error"},  // within ±2·10^9
        {-100, 200, 3e6f, 1, "no error"},    // within ±3·10^8
        {-1000, 2000, 3.5f, 1, "no error"},  // a wall of 250 slices
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xu) + " " + std::to_string(c.tu));
        setEntry(1, {.xu = c.xu,
                     .yu = -1,
                     .bu = c.bu,
                     .hu = 2,
                     .tu = c.tu,
                     .au = 1.0f,
                     .tou = 3,
                     .bou = c.bou});
        EXPECT_EQ(errorOfDrawingWalls(), c.error);
    }
}

// The open top's failures, decided without walking it, against a walk of every taken
// slice of the top and bottom faces as they are drawn, on generated footprints wide
// enough that only those two faces show and scales tall enough that their ends can
// leave the integer range.
namespace slice_by_slice {

struct Building {
    double x, y;
    int32_t bu, hu;
    float tu, au;
    int32_t bou;
};

// The error of the first slice that fails, walking slices 1 to L of one face.
std::string walkFace(const Building& b, bool top) {
    const double X = b.x, W = b.bu, e = top ? b.y : b.y + b.hu;
    try {
        float thickness = toSingle(std::fabs((e * b.tu + e * b.au) / 100));
        if (thickness < 1.0f) thickness = 1.0f;
        const int32_t count = truncToInt32((static_cast<double>(b.tu) - b.au) * 100);
        float depth = std::fabs(toSingle(e * b.au + 240) - toSingle(e * b.tu + 240));
        if (depth == 0.0f) depth = 1.0f;
        int32_t stride = truncToInt32(count / static_cast<double>(depth));
        if (stride == 0) stride = 1;
        for (int64_t i = stride; i <= count; i += stride) {
            const double s = b.au + static_cast<double>(i) * 0.01;
            const double x1 = toSingle(X * s + 320), x2 = toSingle((X + W) * s + 321);
            const double y = top ? toSingle(e * s + 240) : toSingle(e * s + 241);
            if (x1 >= 640 || x2 <= 0) continue;
            if (top ? y - thickness >= 480 : y - thickness <= -10) continue;
            truncToInt32(x1);
            truncToInt32(x2);
            truncToInt32(top ? y : y - thickness);
            truncToInt32(top ? y + thickness : y);
        }
    } catch (const GameError& error) {
        return error.what();
    }
    return "no error";
}

std::string walls(const Building& b) {
    if (b.y + b.tu > 0) {
        const std::string top = walkFace(b, true);
        if (top != "no error") return top;
    }
    if (b.y + b.hu - b.tu < 0) return walkFace(b, false);
    return "no error";
}

}  // namespace slice_by_slice

TEST_F(WallsTest, OpenTopAgreesWithAWalkOfEverySlice) {
    std::mt19937 random(20261218);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int32_t failing = 0;
    for (int32_t n = 0; n < 300; ++n) {
        slice_by_slice::Building b{};
        b.tu = static_cast<float>(std::exp(uniform(std::log(2e4), std::log(2e6))));
        b.au = static_cast<float>(uniform(0.5, 3));
        // Left and right faces hidden: the footprint reaches past tu on both sides.
        const double reach = b.tu * uniform(1, 2.5);
        b.bu = static_cast<int32_t>(reach * 2);
        b.x = -reach + uniform(0, 1);
        // Top and bottom faces near the centre, so that their strides stay small.
        const double near = 2e5 / b.tu;
        b.y = uniform(-near, near);
        b.hu = static_cast<int32_t>(uniform(0, near));
        b.bou = n % 3 == 0 ? NoGroundFloor : 1;
        const BuildingInView view{b.x, b.y, b.bu, b.hu, b.tu, b.au, 3, b.bou, 0};
        std::string closed = "no error";
        try {
            lookUpWalls(view, form());
        } catch (const GameError& error) {
            closed = error.what();
        }
        const std::string walked = slice_by_slice::walls(b);
        failing += walked != "no error";
        ASSERT_EQ(closed, walked) << "x " << b.x << " y " << b.y << " bu " << b.bu << " hu " << b.hu
                                  << " tu " << b.tu << " au " << b.au << " bou " << b.bou;
    }
    // Both outcomes are met often enough for the comparison to mean something.
    EXPECT_GT(failing, 30);
    EXPECT_LT(failing, 270);
}

}  // namespace
}  // namespace quarn::testing
