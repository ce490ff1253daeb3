// Levels made to break the game: values at the ends of their ranges, image numbers
// far outside their lists, a full table of buildings on one spot. Each starts and
// ticks; a tick either draws or ends with its defined report, and the next tick
// runs all the same.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "form/game_state.h"
#include "render/visible_list.h"
#include "running_game.h"

namespace quarn::testing {
namespace {

constexpr const char* kInvalidFloat = "Ungültige Gleitkommaoperation.";
constexpr const char* kFloatOverflow = "Gleitkommaüberlauf.";

std::string listIndexReport(const std::string& index) {
    return "Der Index der Liste überschreitet das Maximum (" + index + ").";
}

struct HostileCase {
    const char* name;
    std::vector<BuildingText> buildings;
    std::vector<FloorTileText> tiles;
    std::string report;       // of every tick from firstReport on; empty: none at all
    int32_t firstReport = 2;  // buildings are listed at the end of tick 1, drawn from tick 2
};

// The one building of the default level lies above the centre; only its bottom face
// is drawn, every second slice (2, 4, ..., 50), so its first ground-floor strip is
// slot 25 * bou + 1 and its first upper strip 15 * tou.
const std::vector<HostileCase> kCases = {
    {"corners of the 32-bit plane draw nothing",
     {{.xu = "2147483647", .yu = "2147483647", .hu = "2147483647", .bu = "2147483647"},
      {.xu = "-2147483648", .yu = "-2147483648", .hu = "-2147483648", .bu = "-2147483648"},
      {.xu = "2147483647", .yu = "-10", .hu = "20", .bu = "-2147483648"},
      {.xu = "$7FFFFFFF", .yu = "$80000000", .hu = "-1", .bu = "$FFFFFFFF"}},
     {{.xF = "2147483647", .yF = "-2147483648"}, {.xF = "-2147483648", .yF = "2147483647"}},
     ""},
    {"an extent from the far edge to the centre overflows the roof rectangle",
     {{.xu = "-2147483648", .yu = "-10", .hu = "20", .bu = "2147483647"}},
     {},
     kInvalidFloat},
    {"a roof scale of 3.4E38 overflows the strip thickness",
     {{.tu = "3.4E38"}},
     {},
     kFloatOverflow},
    {"a roof scale of -3.4E38 puts walls and roof out of sight", {{.tu = "-3.4E38"}}, {}, ""},
    {"a base scale of -3.4E38 overflows the slice count",
     {{.yu = "50", .au = "-3.4E38"}},
     {},
     kInvalidFloat},
    {"a negative roof image", {{.du = "-1"}}, {}, listIndexReport("-1")},
    {"the largest roof image", {{.du = "2147483647"}}, {}, listIndexReport("2147483647")},
    {"a roof image given as the colour clNone",
     {{.du = "clNone"}},
     {},
     listIndexReport("536870911")},
    {"the smallest floor-tile image",
     {},
     {{.tF = "-2147483648"}},
     listIndexReport("-2147483648"),
     1},
    {"an upper set whose slots wrap", {{.tou = "2147483647"}}, {}, listIndexReport("2147483633")},
    {"a ground-floor set whose slots wrap",
     {{.bou = "-2147483648"}},
     {},
     listIndexReport("-2147483647")},
    {"a negative upper set without ground floor",
     {{.tou = "-1", .bou = "666"}},
     {},
     listIndexReport("-14")},
};

// Named in test output by its description.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileLevelTest : public RunningGame, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileLevelTest, EveryTickDrawsOrGivesItsReport) {
    const HostileCase& c = GetParam();
    ASSERT_EQ(start(levelText(c.buildings, c.tiles)), "");
    // Driving and firing, so that the world moves under the hostile values.
    const ControlFlags driving{.keyLeft = true, .keyUp = true, .keyFire = true};
    for (int32_t t = 1; t <= 40; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        const bool reports = !c.report.empty() && t >= c.firstReport;
        EXPECT_EQ(tick(driving), reports ? c.report : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HostileLevelTest, ::testing::ValuesIn(kCases),
                         caseName<HostileCase>);

using HostileDrawTest = RunningGame;

// The list holds the 100 nearest; all 2000 stand on one spot, so all are equally near
// and the first 100 of the table are drawn, farthest (the 100th) first.
TEST_F(HostileDrawTest, TwoThousandBuildingsOnOneSpotDrawTheFirstHundred) {
    ASSERT_EQ(start(levelText(std::vector<BuildingText>(2000, BuildingText{}))), "");
    for (int32_t t = 1; t <= 3; ++t) ASSERT_EQ(tick(), "") << "tick " << t;
    EXPECT_EQ(game.visibleCount, kVisibleListCapacity);
    EXPECT_GT(pixelsFrom(kFirstRoofColour), 0);
    EXPECT_GT(pixelsFrom(kFirstStripColour), 0);
}

// tu = 2E7 gives 2 * 10^9 slices; only the first 235 can carry a strip, and the rest
// are decided without walking them, so a tick costs no more than with a wall of
// ordinary height.
TEST_F(HostileDrawTest, RoofScaleOfTwentyMillionDrawsItsWallsAtOnce) {
    ASSERT_EQ(start(levelText({{.xu = "5", .yu = "-50", .hu = "100", .bu = "10", .tu = "2E7"}})),
              "");
    for (int32_t t = 1; t <= 3; ++t) ASSERT_EQ(tick(), "") << "tick " << t;
    EXPECT_GT(pixelsFrom(kFirstStripColour), 0);
    EXPECT_EQ(pixelsFrom(kFirstRoofColour), 0);  // the roof lies far off the screen
}

// The same wall over a wider footprint: the right face's far slices stand more than
// 2^31 pixels right of the centre, pass its tests, and their rectangles cannot be
// truncated. Every tick fails there, after the strips of the faces before it.
TEST_F(HostileDrawTest, RoofScaleOfTwentyMillionOverAWideFootprintFailsInEveryTick) {
    ASSERT_EQ(start(levelText({{.xu = "50", .yu = "-50", .hu = "100", .bu = "100", .tu = "2E7"}})),
              "");
    ASSERT_EQ(tick(), "");  // the first tick draws the empty list
    for (int32_t t = 2; t <= 3; ++t)
        ASSERT_EQ(tick(), "Ungültige Gleitkommaoperation.") << "tick " << t;
    EXPECT_GT(pixelsFrom(kFirstStripColour), 0);
}

}  // namespace
}  // namespace quarn::testing
