// The generated art pack and cities: complete, repeatable, and loadable by the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/colour.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "form/game_state.h"
#include "level/asset_catalogue.h"
#include "level/load_level.h"
#include "support/game_fixture.h"
#include "support/temp_game_folder.h"
#include "tools/artgen/art_pack.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/city_layout.h"
#include "tools/artgen/floor_art.h"
#include "tools/artgen/game_folder.h"
#include "tools/artgen/level_ini.h"

namespace quarn::artgen {
namespace {

namespace fs = std::filesystem;

Picture decode(const std::string& bytes) {
    return decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Returns a reference into the list passed in, so the list must outlive its use. A missing path
// throws, which fails the test with the path in the message.
const GeneratedFile& fileAt(const std::vector<GeneratedFile>& files, const std::string& path) {
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const GeneratedFile& file) { return file.path == path; });
    if (found == files.end()) throw std::runtime_error("no file " + path);
    return *found;
}

TEST(BmpWriter, RowsComeBackInOrderThroughThePaddedLayout) {
    // Three pixels a row need three bytes of padding; every pixel has its own colour.
    Raster picture(3, 2, Rgb{});
    // The two rows differ, so an upside-down picture is noticed, and 128, 64, 32 has three unequal
    // channels, so swapped channels are noticed too.
    const Rgb colours[2][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                               {{255, 255, 0}, {0, 255, 255}, {128, 64, 32}}};
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) picture.set(x, y, colours[y][x]);
    }
    const Picture decoded = decode(encodeBmp(picture));
    ASSERT_EQ(decoded.width, 3);
    ASSERT_EQ(decoded.height, 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            const Rgb c = colours[y][x];
            // The decoded picture holds 16-bit pixels, so the expected colour goes through the
            // same reduction before the comparison.
            EXPECT_EQ(decoded.pixels[static_cast<size_t>(y * 3 + x)], rgbTo565(c.r, c.g, c.b))
                << x << "," << y;
        }
    }
}

TEST(ArtPack, HoldsExactlyTheCatalogueFiles) {
    // A multiset rather than a set, so that a path generated twice makes the comparison fail
    // instead of merging into one entry.
    std::multiset<std::string> expected = {"gfx/ft/panzer1.bmp", "gfx/ft/panzer2.bmp",
                                           "gfx/ft/panzer3.bmp", "gfx/ft/gesch\u00fctz.bmp",
                                           "gfx/ft/schuss.bmp",  "gfx/hd/dach0.bmp",
                                           "gfx/hd/dach1.bmp",   "gfx/hd/dach2.bmp",
                                           "gfx/so/so0.bmp",     "gfx/so/so1.bmp"};
    // Folder, number of sets, strips in each set. Sets count from 0 and strips from 1, so the last
    // wuo file is wuo/6/Tex15.bmp.
    const std::tuple<const char*, int, int> stripFolders[] = {
        {"wuo", 7, 15}, {"wrl", 7, 15}, {"buo", 5, 25}, {"brl", 5, 25}};
    for (const auto& [folder, sets, strips] : stripFolders) {
        for (int set = 0; set < sets; ++set) {
            for (int k = 1; k <= strips; ++k) {
                expected.insert("gfx/" + std::string(folder) + "/" + std::to_string(set) + "/Tex" +
                                std::to_string(k) + ".bmp");
            }
        }
    }
    std::multiset<std::string> written;
    for (const GeneratedFile& file : artPack()) written.insert(file.path);
    // 10 single pictures, 2 * 7 * 15 = 210 upper strips and 2 * 5 * 25 = 250 ground floor strips
    // make 470. This guards the expected list itself against a slip in the loops above.
    EXPECT_EQ(expected.size(), 470u);
    EXPECT_EQ(written, expected);
}

TEST(ArtPack, PicturesHaveTheSizesTheyAreDrawnAt) {
    const auto files = artPack();
    // The wuo strip lies flat, 64 by 4, while the wrl and brl strips stand upright, 4 by 64. Hull
    // and turret share 37 by 51.
    const std::tuple<std::string, int32_t, int32_t> sizes[] = {
        {"gfx/ft/panzer2.bmp", 37, 51}, {"gfx/ft/gesch\u00fctz.bmp", 37, 51},
        {"gfx/ft/schuss.bmp", 5, 5},    {"gfx/hd/dach1.bmp", 64, 64},
        {"gfx/so/so0.bmp", 64, 64},     {"gfx/wuo/6/Tex15.bmp", 64, 4},
        {"gfx/wrl/3/Tex1.bmp", 4, 64},  {"gfx/brl/4/Tex25.bmp", 4, 64}};
    for (const auto& [path, width, height] : sizes) {
        const Picture picture = decode(fileAt(files, path).bytes);
        EXPECT_EQ(picture.width, width) << path;
        EXPECT_EQ(picture.height, height) << path;
    }
}

// Index of the first row, from the top, that has anything but the transparent white.
int32_t firstDrawnRow(const Picture& picture, int32_t& leftmost, int32_t& rightmost) {
    const Pixel white = packedTo565(clWhite);
    for (int32_t y = 0; y < picture.height; ++y) {
        // Reset for each row, so the results describe the returned row alone. A rightmost of -1
        // means nothing drawn yet; a picture that is blank throughout returns -1 and leaves
        // leftmost at the width.
        leftmost = picture.width, rightmost = -1;
        for (int32_t x = 0; x < picture.width; ++x) {
            if (picture.pixels[static_cast<size_t>(y * picture.width + x)] == white) continue;
            leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
        }
        if (rightmost >= 0) return y;
    }
    return -1;
}

TEST(ArtPack, TankShowsItsTracksMovingAndItsGunPointingUp) {
    const auto files = artPack();
    const Picture frames[] = {decode(fileAt(files, "gfx/ft/panzer1.bmp").bytes),
                              decode(fileAt(files, "gfx/ft/panzer2.bmp").bytes),
                              decode(fileAt(files, "gfx/ft/panzer3.bmp").bytes)};
    // All three pairs are compared, since two unequal neighbours would still allow the first and
    // third frame to be the same.
    EXPECT_NE(frames[0].pixels, frames[1].pixels);
    EXPECT_NE(frames[1].pixels, frames[2].pixels);
    EXPECT_NE(frames[0].pixels, frames[2].pixels);
    // The corners are left out, so the tank is drawn without a box round it.
    EXPECT_EQ(frames[0].pixels.front(), packedTo565(clWhite));

    int32_t left = 0, right = 0;
    const Picture turret = decode(fileAt(files, "gfx/ft/gesch\u00fctz.bmp").bytes);
    EXPECT_LE(firstDrawnRow(turret, left, right), 2);
    EXPECT_GE(left, 14);  // only the muzzle, centred on the pivot column 18
    EXPECT_LE(right, 22);
}

TEST(ArtPack, IsTheSameOnEveryRun) {
    const auto first = artPack();
    const auto second = artPack();
    // Must stop the test on a mismatch, because the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the binary
        // contents of two pictures.
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].path;
    }
    EXPECT_TRUE(levelIni(demoCity()) == levelIni(demoCity()));
    EXPECT_TRUE(levelIni(stressCity()) == levelIni(stressCity()));
}

TEST(LevelIni, ScalesNeedNoDecimalSeparator) {
    // Scales are whole hundredths. Trailing zeros are dropped and the rest becomes a whole number
    // with an exponent: 110 is 11E-1, 145 stays 145E-2, and 200 needs no exponent. Such text has
    // neither point nor comma, so it reads the same under both settings of DecimalSeparator tried
    // further down.
    const std::pair<int32_t, const char*> cases[] = {
        {100, "1"}, {200, "2"}, {110, "11E-1"}, {130, "13E-1"}, {145, "145E-2"}, {190, "19E-1"}};
    for (const auto& [hundredths, text] : cases) EXPECT_EQ(scaleText(hundredths), text);
}

// Distance from the point (0, 0) to a footprint; 0 inside it.
double distanceFromStart(const Building& b) {
    // At most one of the two edge terms is positive. With x = 30 the gap is 30; with x = -60 and
    // width 40 the right edge is at -20 and the gap is 20; a footprint spanning 0 on this axis
    // gives 0.
    const double dx =
        std::max({static_cast<double>(b.x), 0.0, -static_cast<double>(b.x + b.width)});
    const double dy =
        std::max({static_cast<double>(b.y), 0.0, -static_cast<double>(b.y + b.height)});
    return std::hypot(dx, dy);
}

bool overlap(const Building& a, const Building& b) {
    // Strict comparisons let buildings share an edge: one from 0 to 64 and the next starting at 64
    // do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct CityCase {
    const char* name;
    // Held as a function, so the city is built inside the test that uses it and not while the
    // tests are being registered.
    std::function<City()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the city's name as the parameter
// instead of the raw bytes of the struct.
void PrintTo(const CityCase& city, std::ostream* out) {
    *out << city.name;
}

class GeneratedCity : public ::testing::TestWithParam<CityCase> {};

TEST_P(GeneratedCity, StartsOnAClearCrossing) {
    const City city = GetParam().make();
    for (const Building& building : city.buildings) {
        // Raised buildings are passed over; only those standing on the ground have to keep more
        // than 20 units from the start at (0, 0).
        if (building.solid()) {
            EXPECT_GT(distanceFromStart(building), 20.0);
        }
    }
}

TEST_P(GeneratedCity, UsesOnlyPicturesThatExist) {
    const City city = GetParam().make();
    for (const FloorTile& tile : city.floor) {
        EXPECT_TRUE(tile.image == kRoadTile || tile.image == kPavementTile);
    }
    int32_t raised = 0;
    for (const Building& b : city.buildings) {
        EXPECT_GT(b.width, 0);
        EXPECT_GT(b.height, 0);
        // The limits here and below match the art pack: 7 upper sets, 5 ground floor sets and 3
        // roofs. NoGroundFloor is the one value allowed outside its range.
        EXPECT_TRUE(b.upperSet >= 0 && b.upperSet < 7) << b.upperSet;
        EXPECT_TRUE(b.groundSet == NoGroundFloor || (b.groundSet >= 0 && b.groundSet < 5));
        EXPECT_TRUE(b.roof >= 0 && b.roof < 3) << b.roof;
        EXPECT_GE(b.roofScale, b.baseScale + 10);  // tall enough to show walls
        EXPECT_GE(b.baseScale, kGroundScale);
        if (!b.solid()) ++raised;
    }
    // Each city needs at least one raised building, so that a level made from it covers both
    // kinds.
    EXPECT_GT(raised, 0);
}

TEST_P(GeneratedCity, IsLaidOutWithoutOverlaps) {
    const City city = GetParam().make();
    std::set<std::pair<int32_t, int32_t>> tileCorners;
    for (const FloorTile& tile : city.floor) {
        // The remainder of a negative multiple is 0 as well, so this holds on both sides of the
        // origin. With all corners on the grid, distinct corners are enough to show that no two
        // tiles overlap.
        EXPECT_EQ(tile.x % kFloorTileSize, 0);
        EXPECT_EQ(tile.y % kFloorTileSize, 0);
        EXPECT_TRUE(tileCorners.insert({tile.x, tile.y}).second) << tile.x << "," << tile.y;
    }
    // Only solid buildings are compared, each pair once; a raised one may reach over others.
    std::vector<Building> solid;
    std::copy_if(city.buildings.begin(), city.buildings.end(), std::back_inserter(solid),
                 [](const Building& b) { return b.solid(); });
    for (size_t i = 0; i < solid.size(); ++i) {
        for (size_t j = i + 1; j < solid.size(); ++j) {
            ASSERT_FALSE(overlap(solid[i], solid[j])) << "buildings " << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cities, GeneratedCity,
                         ::testing::Values(CityCase{"Demo", demoCity},
                                           CityCase{"Stress", stressCity}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DemoCity, IsAFewHundredBuildingsSeveralScreensAcross) {
    const City city = demoCity();
    EXPECT_GE(city.buildings.size(), 300u);
    EXPECT_LE(city.buildings.size(), 600u);
    EXPECT_GE(city.floor.size(), 2000u);
    EXPECT_LE(city.floor.size(), 10000u);
    const auto [left, right] =
        std::minmax_element(city.floor.begin(), city.floor.end(),
                            [](const FloorTile& a, const FloorTile& b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(city.floor.begin(), city.floor.end(),
                            [](const FloorTile& a, const FloorTile& b) { return a.y < b.y; });
    // Tile corners are compared, so the right and bottom limits are one tile less. Together the
    // four checks ask for at least 3840 by 3840 units: six screens across and eight down.
    EXPECT_LE(left->x, -3 * 640);
    EXPECT_GE(right->x, 3 * 640 - kFloorTileSize);
    EXPECT_LE(top->y, -4 * 480);
    EXPECT_GE(bottom->y, 4 * 480 - kFloorTileSize);
}

TEST(StressCity, FillsTheLevelTablesExactly) {
    const City city = stressCity();
    EXPECT_EQ(city.buildings.size(), static_cast<size_t>(kStressBuildingCount));
    EXPECT_EQ(city.floor.size(), static_cast<size_t>(kStressFloorTileCount));
}

TEST(GameFolder, RewritesOnlyWhatChanged) {
    const quarn::testing::TempGameFolder folder;
    const City city = demoCity();
    const WriteSummary first = writeGameFolder(folder.game(), city);
    // The 470 pictures of the art pack and the level file.
    EXPECT_EQ(first.filesChecked, 471);
    EXPECT_EQ(first.filesWritten, 471);
    EXPECT_EQ(writeGameFolder(folder.game(), city).filesWritten, 0);

    const fs::path roof = folder.game() / "gfx/hd/dach2.bmp";
    // The pack is a temporary that ends with this statement, so the bytes are copied into a string
    // and not held by reference.
    const std::string original = fileAt(artPack(), "gfx/hd/dach2.bmp").bytes;
    // The unnamed stream closes at the end of the statement, so the spoilt contents are on disk
    // before the folder is written again.
    std::ofstream(roof, std::ios::binary | std::ios::trunc) << "spoilt";
    EXPECT_EQ(writeGameFolder(folder.game(), city).filesWritten, 1);
    std::ifstream in(roof, std::ios::binary);
    const std::string restored{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(restored == original);
}

// A fresh game whose game folder is a temporary one filled by the generator.
class GameWithGeneratedFolder : public quarn::testing::GameFixture {
protected:
    // Call this before loadImages and loadLevel, which then read the generated files. The folder
    // is a member, so it lasts as long as the fixture.
    void useGeneratedFolder(const City& city) {
        writeGameFolder(folder_.game(), city);
        setGameFolder(folder_.game().string());
    }

private:
    quarn::testing::TempGameFolder folder_;
};

class GeneratedFolderInTheGame : public GameWithGeneratedFolder,
                                 public ::testing::WithParamInterface<char> {};

TEST_P(GeneratedFolderInTheGame, LoadsEveryPictureAndTheWholeCity) {
    const City city = demoCity();
    useGeneratedFolder(city);
    // Set before the level is loaded, so that its scales are read under this separator.
    DecimalSeparator = GetParam();

    ASSERT_NO_THROW(loadImages());
    // The last item of each list is looked at: 7 * 15 - 1 = 104 and 5 * 25 - 1 = 124, counting
    // from 0.
    EXPECT_TRUE(form().uo.Items(104).hasPicture());
    EXPECT_TRUE(form().brl.Items(124).hasPicture());
    EXPECT_TRUE(form().ImageList.Items(3).hasPicture());
    ASSERT_NO_THROW(loadLevel());

    EXPECT_EQ(game.level.GF, city.groundColour);
    // The counts must match before the loops run, since they index the city by the game's own
    // numbers. The game's tables start at 1 and the city's lists at 0, hence n - 1.
    ASSERT_EQ(game.level.anz, static_cast<int32_t>(city.buildings.size()));
    ASSERT_EQ(game.level.fnz, static_cast<int32_t>(city.floor.size()));
    for (int32_t n = 1; n <= game.level.fnz; ++n) {
        const FloorTile& tile = city.floor[static_cast<size_t>(n - 1)];
        ASSERT_EQ(game.level.FloorTileTable.xF[n], tile.x);
        ASSERT_EQ(game.level.FloorTileTable.yF[n], tile.y);
        ASSERT_EQ(game.level.FloorTileTable.tF[n], tile.image);
    }
    const auto& table = game.level.BuildingTable;
    for (int32_t n = 1; n <= game.level.anz; ++n) {
        const Building& b = city.buildings[static_cast<size_t>(n - 1)];
        ASSERT_EQ(table.xu[n], b.x);
        ASSERT_EQ(table.yu[n], b.y);
        ASSERT_EQ(table.bu[n], b.width);
        ASSERT_EQ(table.hu[n], b.height);
        // The division is done in double and then narrowed, so the exact comparison expects the
        // loader to end at the nearest float: 110 must give 1.1f.
        ASSERT_EQ(table.tu[n], static_cast<float>(b.roofScale / 100.0)) << n;
        ASSERT_EQ(table.au[n], static_cast<float>(b.baseScale / 100.0)) << n;
        // A building is solid exactly when its base scale is 1, so the text form of 100 must load
        // as 1.0f without rounding.
        ASSERT_EQ(table.au[n] == 1.0f, b.solid());
        ASSERT_EQ(table.tou[n], b.upperSet);
        ASSERT_EQ(table.bou[n], b.groundSet);
        ASSERT_EQ(table.du[n], b.roof);
    }
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, GeneratedFolderInTheGame, ::testing::Values('.', ','),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param == '.' ? "Point" : "Comma");
                         });

TEST_F(GameWithGeneratedFolder, StressLevelFillsTheTablesToCapacity) {
    useGeneratedFolder(stressCity());
    ASSERT_NO_THROW(loadImages());
    ASSERT_NO_THROW(loadLevel());
    // Ties the generator's own stress counts to the capacity of the game's tables, whose last used
    // index is then the maximum itself.
    EXPECT_EQ(game.level.anz, kMaxBuildings);
    EXPECT_EQ(game.level.fnz, kMaxFloorTiles);
}

}  // namespace
}  // namespace quarn::artgen
