// quarn-level as a city maker runs it: the report and its exit status, and the map of
// a tiny city compared pixel for pixel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/colour.h"
#include "level/asset_catalogue.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/raster.h"
#include "tools/level/city_map.h"
#include "tools/png/png_encoder.h"
#include "tools/png_reading.h"
#include "tools/tool_run.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using artgen::Raster;
using artgen::Rgb;
using testing::slurp;
using testing::ToolRun;

// Builds a throwaway game folder, runs quarn-level on it and compares the report, the exit status
// and the written map. Tests choose between plain one-pixel pictures and a link to the demo city's
// real ones, then add a level file and start the tool. Exit status 0 stands for a clean city or a
// written map, 1 for problems found, and 2 for a command line or folder the tool cannot use. The
// map test also draws its expectation as text, one character a pixel, and looks up the colour of
// each character.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Raster solid(int32_t width, int32_t height, Rgb colour) {
    return Raster(width, height, colour);
}

// Holds one folder per test. The game lies in a subfolder of it, so maps can be written beside the
// game without becoming part of it.
class LevelCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quarn-level-cli-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(game());
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path game() const { return folder_ / "game"; }

    // Every picture of the catalogue, one grey pixel each, in place of the real ones.
    void writePlainPictures() const {
        const std::string pixel = artgen::encodeBmp(solid(1, 1, {10, 20, 30}));
        for (const CatalogueEntry& entry : imageCatalogue())
            writeFile(game() / entry.folderPath(), pixel);
    }
    // The link leads to the real demo pictures, so a test that calls this must not write below gfx
    // afterwards: the files would land in the demo city itself. Removing the folder in TearDown
    // deletes the link and not what it points to.
    void linkDemoPictures() const {
        fs::create_directory_symlink(fs::path(QUARN_GAME_DIR) / "gfx", game() / "gfx");
    }
    void writeLevel(const std::string& text) const {
        writeFile(game() / "levels" / "test.ini", text);
    }

    // The tool starts in the folder given by the second argument, which lets a test leave out the
    // FOLDER argument. The && keeps the tool from running somewhere else when the cd fails. The
    // quotes allow spaces in the folder's path, and a relative tool path would be looked up from
    // that folder.
    ToolRun run(const std::string& arguments, const fs::path& in = fs::current_path()) const {
        return testing::runTool("cd '" + in.string() + "' && " + QUARN_LEVEL_PATH + " " + arguments,
                                folder_);
    }

    fs::path folder_;
};

TEST_F(LevelCli, TheDemoCityChecksClean) {
    const ToolRun result = run("check " + std::string(QUARN_GAME_DIR));
    EXPECT_EQ(result.out, "no problems\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST_F(LevelCli, ProblemsAreListedInTheOrderOfTheFileAndEndWithTheirCount) {
    linkDemoPictures();
    writeLevel(
        "[Allg]\nGF=clGreen\nanz=1\nfnz=0\n[City]\nxu1=0\nyu1=0\nhu1=10\nbu1=10\n"
        "tu1=2\nau1=1\ntlu1=0\ntou1=0\ntru1=0\ntuu1=0\nblu1=0\nbou1=666\nbru1=0\nbuu1=0\n"
        "du1=clRed\nxuu1=3\n");
    const ToolRun inFolder = run("check", game());  // the current folder is the default
    EXPECT_EQ(inFolder.out,
              "levels/test.ini:20: du1: 'clRed' is a colour, which the game reads as roof "
              "picture 255; dach holds 3 pictures (0 to 2), so the game fails in every tick in "
              "which the roof is on the screen, with \"Der Index der Liste überschreitet das "
              "Maximum (255).\"\n"
              "levels/test.ini:21: xuu1: the game never reads this key (most likely a typo)\n"
              "2 problems\n");
    // Problems in the city give 1, which sets them apart from the 2 of a command line that was not
    // taken.
    EXPECT_EQ(inFolder.status, 1);
}

TEST_F(LevelCli, UsageErrorsAndUnreadableFoldersExitWithTwo) {
    // In order: no subcommand, an unknown one, two folders, an option that belongs to map, a map
    // without --out, a scale of zero, a scale that is no number, and a folder that does not exist.
    const std::vector<std::string> cases{"",
                                         "inspect",
                                         "check a b",
                                         "check --out x.png",
                                         "map " + game().string(),
                                         "map " + game().string() + " --out x.png --scale 0",
                                         "map " + game().string() + " --out x.png --scale much",
                                         "check " + (folder_ / "nowhere").string()};
    for (const std::string& arguments : cases) {
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_NE(result.err.find("usage: quarn-level"), std::string::npos) << arguments;
    }
}

TEST_F(LevelCli, TheDefaultScaleKeepsTheLongestSideWithin4096) {
    const fs::path png = folder_ / "demo.png";
    const ToolRun result = run("map " + std::string(QUARN_GAME_DIR) + " --out " + png.string());
    ASSERT_EQ(result.status, 0) << result.err;
    const testing::DecodedPng map = testing::decodePng(slurp(png));
    // Equality, not just an upper limit: the default scale has to use the full length allowed.
    EXPECT_EQ(std::max(map.width, map.height), level_tool::kDefaultLongestSide);
}

// The tiny city of the map test, drawn at scale 1 with one character a pixel.
const std::map<char, Pixel> kMapColours = {
    {'.', packedTo565(0x800000)},                                      // the ground colour, clNavy
    {'g', rgbTo565(100, 100, 100)},       {'G', rgbTo565(0, 160, 0)},  // the two floor pictures
    {'R', rgbTo565(200, 0, 0)},           {'Y', rgbTo565(200, 200, 0)},  // the roof's quarters
    {'B', rgbTo565(0, 0, 200)},           {'W', rgbTo565(230, 230, 230)},
    {'x', level_tool::kMissingBoxFill},   {'o', level_tool::kMissingBoxOutline},
    {'k', level_tool::kStartMarkerFrame}, {'y', level_tool::kStartMarkerFill}};

// World x from -8 to 4, y from -6 to 3: two floor tiles, a roof of four quarters
// stretched to 4 x 2, a building without its roof picture as an outlined box, a
// building without area left out, and the start marker round the origin.
const std::vector<std::string> kExpectedMap = {
    "ggggGGGG..ooo",  //
    "ggggGGGG..oxo",  //
    "ggggGGGG..ooo",  //
    "ggggGkkkkkkk.",  //
    ".....kyyyyyk.",  //
    ".....kyyyyyk.",  //
    ".....kyyyyyk.",  //
    ".....kyyyyyk.",  //
    "RRYY.kyyyyyk.",  //
    "BBWW.kkkkkkk.",
};

// Writes the keys of building n, with n as the suffix of each key. The file has the height before
// the width, the reverse of the parameters: building(1, -8, 2, 4, 2, 0) gives xu1=-8, yu1=2,
// hu1=2, bu1=4 and du1=0. The value 15E-1 is 1.5 written with an exponent, so the tool has to read
// that form as well.
std::string building(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, int32_t roof) {
    const std::string k = std::to_string(n);
    return "xu" + k + "=" + std::to_string(x) + "\nyu" + k + "=" + std::to_string(y) + "\nhu" + k +
           "=" + std::to_string(height) + "\nbu" + k + "=" + std::to_string(width) + "\ntu" + k +
           "=15E-1\nau" + k + "=1\ntlu" + k + "=0\ntou" + k + "=0\ntru" + k + "=0\ntuu" + k +
           "=0\nblu" + k + "=0\nbou" + k + "=0\nbru" + k + "=0\nbuu" + k + "=0\ndu" + k + "=" +
           std::to_string(roof) + "\n";
}

TEST_F(LevelCli, TheMapOfATinyCityIsPixelExact) {
    // The plain pictures come first, because they fill every path of the catalogue and would
    // overwrite the floor and roof pictures written below.
    writePlainPictures();
    writeFile(game() / "gfx/so/so0.bmp", artgen::encodeBmp(solid(4, 4, {100, 100, 100})));
    writeFile(game() / "gfx/so/so1.bmp", artgen::encodeBmp(solid(4, 4, {0, 160, 0})));
    // Four different pixels show up a flipped or turned roof. Stretched from 2 x 2 to 4 x 2, each
    // becomes two pixels wide and one high, which gives the rows RRYY and BBWW.
    Raster roof(2, 2, {200, 0, 0});
    roof.set(1, 0, {200, 200, 0});
    roof.set(0, 1, {0, 0, 200});
    roof.set(1, 1, {230, 230, 230});
    writeFile(game() / "gfx/hd/dach0.bmp", artgen::encodeBmp(roof));
    // Column 0 of the map is x -8 and row 0 is y -6. Building 2 at (2, -6) therefore starts in
    // column 10 of the top row; its roof number 7 has no picture, so it is drawn as a box.
    // Building 3 has width 0 and leaves the ground at column 4, row 8 unchanged.
    writeLevel(
        "[Allg]\nGF=clNavy\nanz=3\nfnz=2\n[Untergrund]\nxF1=-8\nyF1=-6\ntF1=0\n"
        "xF2=-4\nyF2=-6\ntF2=1\n[City]\n" +
        building(1, -8, 2, 4, 2, 0) + building(2, 2, -6, 3, 3, 7) + building(3, -4, 2, 0, 2, 0));

    const fs::path png = folder_ / "map.png";
    const ToolRun result = run("map " + game().string() + " --out " + png.string() + " --scale 1");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, png.string() + ": 13×10 pixels at scale 1\n");

    const testing::DecodedPng map = testing::decodePng(slurp(png));
    // The copy goes to the current folder because TearDown deletes the one the map was written to.
    const fs::path kept = fs::current_path() / "level-map-actual.png";
    // The loops below index the expected rows by the map's own size, so a wrong size has to end
    // the test here.
    ASSERT_EQ(map.width, 13);
    ASSERT_EQ(map.height, 10);
    for (int32_t y = 0; y < map.height; ++y) {
        for (int32_t x = 0; x < map.width; ++x) {
            // The expected colours have 16 bits, so they are widened to 8 bits a channel before
            // they are compared with the file's bytes.
            const Rgb888 expected = widen565(
                kMapColours.at(kExpectedMap[static_cast<size_t>(y)][static_cast<size_t>(x)]));
            const uint8_t* actual = &map.rgba[static_cast<size_t>((y * map.width + x) * 4)];
            if (actual[0] == expected.r && actual[1] == expected.g && actual[2] == expected.b)
                continue;
            // Copied only on a mismatch, and before FAIL, which leaves the test at the first
            // differing pixel.
            fs::copy_file(png, kept, fs::copy_options::overwrite_existing);
            FAIL() << "first differing pixel (" << x << ", " << y << "): expected '"
                   << kExpectedMap[static_cast<size_t>(y)][static_cast<size_t>(x)] << "' "
                   << int{expected.r} << "," << int{expected.g} << "," << int{expected.b}
                   << ", got " << int{actual[0]} << "," << int{actual[1]} << "," << int{actual[2]}
                   << "; the map is kept in " << kept;
        }
    }
}

}  // namespace
}  // namespace quarn
