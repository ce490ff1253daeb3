/*
 * Compares the whole problem report on a game folder, line for line, with the text expected. The
 * table-driven cases each plant faults in one small clean city, write it into a temporary folder
 * filled with valid pictures, and run the checker twice over: once on the folder alone and once on
 * a level parsed beforehand. The remaining tests build cities in code where a count, the drawing
 * order or the limit of buildings in view decides the outcome. The game folder and the picture
 * decoder are settings shared by the whole program, so they are set before a check and put back
 * after it.
 */
#include "checker/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/game_path.h"
#include "core/image_list.h"
#include "core/picture_load.h"
#include "form/game_state.h"
#include "level/asset_catalogue.h"
#include "level/one_pixel_bmp.h"
#include "level/profile_file.h"
#include "support/game_fixture.h"
#include "support/temp_game_folder.h"

namespace quarn {
namespace {

// A small city, one key to a line: line n of the file is kFixtureLines[n - 1].
const std::vector<std::string> kFixtureLines = {
    "[Allg]",  "GF=clGreen", "anz=2",     "fnz=2",     "[Untergrund]", "xF1=0",  "yF1=0",
    "tF1=0",   "xF2=64",     "yF2=0",     "tF2=1",     "[City]",       "xu1=10", "yu1=20",
    "hu1=30",  "bu1=40",     "tu1=15E-1", "au1=1",     "tlu1=0",       "tou1=0", "tru1=0",
    "tuu1=0",  "blu1=0",     "bou1=0",    "bru1=0",    "buu1=0",       "du1=0",  "xu2=-50",
    "yu2=-60", "hu2=20",     "bu2=20",    "tu2=13E-1", "au2=1",        "tlu2=1", "tou2=1",
    "tru2=1",  "tuu2=1",     "blu2=1",    "bou2=666",  "bru2=1",       "buu2=1", "du2=2"};

// The fixture with some lines changed in place and some added at the end.
struct Planted {
    std::vector<std::pair<std::string, std::string>> replaced;  // line as it was, as it is
    std::vector<std::string> appended = {};
};

// Turns a case into the bytes of a level file. An empty Planted gives the plain fixture, which the
// tests use as a city without problems.
std::string levelText(const Planted& planted) {
    std::vector<std::string> lines = kFixtureLines;
    for (const auto& [was, is] : planted.replaced) {
        const auto line = std::find(lines.begin(), lines.end(), was);
        // A mistyped line in a case must stop the test. Without the throw the fault would not be
        // planted, and the case would run on a different city from the one its expected lines
        // describe.
        if (line == lines.end()) throw std::logic_error("no line " + was + " in the fixture");
        *line = is;
    }
    // Added after the replacements, so a replacement can't match an appended line.
    lines.insert(lines.end(), planted.appended.begin(), planted.appended.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The checker's report on a folder, one line a problem, the count last.
std::vector<std::string> report(const CheckedFolder& city) {
    // A folder without problems still gives one line, "no problems", so the expected list of a
    // case is never empty.
    std::vector<std::string> lines;
    for (const FolderProblem& problem : city.problems) lines.push_back(problem.text());
    lines.push_back(problemCountText(city.problems.size()));
    return lines;
}

// An RLE picture of the largest side whose bytes just describe all its pixels: its
// header passes, and what it would take is the whole folder's budget.
std::string budgetFillingBmp() {
    constexpr uint32_t kSide = kMaxPictureSide;
    // RLE8 stores a run as two bytes, a count of up to 255 and a colour. The division rounds down,
    // and the extra 2 bytes pay for the run that covers the rest. With a side of 1000, 1000000 /
    // 255 gives 3921 runs, so 7842 + 2 = 7844 bytes, and 3922 runs of 255 reach 1000110 pixels,
    // just enough.
    constexpr uint32_t kDataBytes = kSide * kSide / 255 * 2 + 2;
    std::string file;
    // Writes the lowest byte first, as BMP headers need: put(40, 4) appends 28 00 00 00 in hex.
    // The value must fit in the given number of bytes, since higher bits are dropped.
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The file header takes 14 bytes: the two letters, the file size, four reserved bytes and the
    // offset of the pixel data. No colour table follows the 40-byte info header, so the data
    // starts at byte 54.
    file += "BM";
    put(14 + 40 + kDataBytes, 4);
    put(0, 4);
    put(14 + 40, 4);
    // From here the info header follows in its fixed order: its own size, width, height, planes,
    // bits per pixel, compression, data size and four more fields left at zero. That makes 40
    // bytes, the number written first.
    put(40, 4);
    put(kSide, 4);
    put(kSide, 4);
    put(1, 2);
    put(8, 2);
    put(1, 4);  // RLE8
    put(kDataBytes, 4);
    put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    // The contents don't matter here, only that the file really is as long as its header says. A
    // shorter file could be turned down as incomplete before the memory limit is looked at.
    file.append(kDataBytes, '\0');
    return file;
}

// One case of the table: the faults put into the level text, then the faults put into the folder,
// and the full report they must give.
struct BrokenFolder {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits, as GoogleTest requires.
    const char* name;
    Planted level;
    // Runs after the level file is written, so it can also remove that file, as NoLevelFile does.
    std::function<void(const testing::TempGameFolder&)> breakFiles;  // may stay empty
    // The order counts as well as the text. Picture problems come first, then problems of the
    // level file by rising line number, then those that have no line, such as missing keys, and
    // the count at the end.
    std::vector<std::string> expected;
};

// Must stay above kBrokenFolders. Both are built at start-up in the order they are defined, and
// the table copies this text into its expected lines.
const std::string kNotRead = "the game never reads this key (most likely a typo)";

// The strip numbers in the messages come from the set number: tou has 15 strips a set, so tou 7
// gives 105 to 119, and bou has 25, so bou 5 gives 125 to 149. The product wraps at 32 bits:
// 286331154 * 15 = 4294967310, which less 4294967296 leaves 14, hence strips 14 to 28. The fixture
// itself holds bou2=666, far outside the sets 0 to 4, and Clean still expects no problem, so a
// number out of range is not by itself a reason for a report.
const BrokenFolder kBrokenFolders[] = {
    {"Clean", {}, {}, {"no problems"}},
    {"ConversionErrors",
     {{{"yu2=-60", "yu2=abc"}, {"tu1=15E-1", "tu1=1,5"}, {"GF=clGreen", "GF=clGreem"}}},
     {},
     {"levels/test.ini:2: GF: 'clGreem' ist kein gültiger Integerwert.",
      "levels/test.ini:17: tu1: '1,5' ist kein gültiger Gleitkommawert.",
      "levels/test.ini:29: yu2: 'abc' ist kein gültiger Integerwert.", "3 problems"}},
    {"EveryMissingKey",
     {{{"xu1=10", ""}, {"du2=2", ""}, {"tF1=0", ""}}},
     {},
     {"levels/test.ini: tF1: ' Der von ihnen eingegebene TF-Wert an der Stelle: 1' ist kein "
      "gültiger Integerwert.",
      "levels/test.ini: xu1: ' Der von ihnen eingegebene XU-Wert an der Stelle: 1' ist kein "
      "gültiger Integerwert.",
      "levels/test.ini: du2: ' Der von ihnen eingegebene DU-Wert an der Stelle: 2' ist kein "
      "gültiger Integerwert.",
      "3 problems"}},
    {"CountThatDoesNotConvert",
     {{{"anz=2", "anz=two"}}},
     {},
     {"levels/test.ini:3: anz: 'two' ist kein gültiger Integerwert.", "1 problem"}},
    {"ImageNumbersOutsideTheirLists",
     {{{"tF2=1", "tF2=5"},
       {"du1=0", "du1=-1"},
       {"tou1=0", "tou1=7"},
       {"tou2=1", "tou2=12"},
       {"bou1=0", "bou1=5"},
       {"du2=2", "du2=clRed"}}},
     {},
     {"levels/test.ini:11: tF2: floor picture 5 is not in the list so, which holds 2 pictures "
      "(0 to 1): the game fails in every tick, as it draws every floor tile, with \"Der Index "
      "der Liste überschreitet das Maximum (5).\"",
      "levels/test.ini:20: tou1: tou 7 is not one of the 7 sets of uo and rl (0 to 6); its "
      "strips are items 105 to 119: odd, but the game never fails on its strips",
      "levels/test.ini:24: bou1: bou 5 is not one of the 5 sets of buo and brl (0 to 4); its "
      "strips are items 125 to 149, so the game fails in the ticks in which the walls take such "
      "a strip, which depends on where the building is seen from, with \"Der Index der Liste "
      "überschreitet das Maximum (126) to (149).\"",
      "levels/test.ini:27: du1: roof picture -1 is not in the list dach, which holds 3 pictures "
      "(0 to 2), so the game fails in every tick in which the roof is on the screen, with \"Der "
      "Index der Liste überschreitet das Maximum (-1).\"",
      "levels/test.ini:35: tou2: tou 12 is not one of the 7 sets of uo and rl (0 to 6); its "
      "strips are items 180 to 194, so the game fails in the ticks in which the walls take such "
      "a strip, which depends on where the building is seen from, with \"Der Index der Liste "
      "überschreitet das Maximum (187) to (194).\"",
      "levels/test.ini:42: du2: 'clRed' is a colour, which the game reads as roof picture 255; "
      "dach holds 3 pictures (0 to 2), so the game fails in every tick in which the roof is on "
      "the screen, with \"Der Index der Liste überschreitet das Maximum (255).\"",
      "6 problems"}},
    {"FloatLimitsAndWrappedSets",
     {{{"tu1=15E-1", "tu1=1E9"}, {"tou2=1", "tou2=286331154"}}},
     {},
     {"levels/test.ini:17: tu1: the scales go past what the game's float arithmetic holds, so "
      "the game fails in every tick once the building is in view, with \"Ungültige "
      "Gleitkommaoperation.\"",
      "levels/test.ini:35: tou2: tou 286331154 is not one of the 7 sets of uo and rl (0 to 6); "
      "its strips are items 14 to 28: odd, but the game never fails on its strips",
      "2 problems"}},
    {"StripsTheWallsNeverReach",
     {{{"tu1=15E-1", "tu1=12E-1"}, {"tou1=0", "tou1=12"}, {"bu2=20", "bu2=2000000000"}}},
     {},
     {"levels/test.ini:20: tou1: tou 12 is not one of the 7 sets of uo and rl (0 to 6); its "
      "strips are items 180 to 194: odd, but the game never fails on its strips",
      "levels/test.ini:31: bu2: the footprint at its scales goes past what the game's float "
      "arithmetic holds, so the game fails in some ticks, depending on where the building is "
      "seen from, with \"Ungültige Gleitkommaoperation.\"",
      "2 problems"}},
    {"UnreadableBytes",
     {{{"yu1=20", std::string("y\0u1=20", 7)}, {"xu2=-50", "xu2=\x01\x81\xFF"}}},
     {},
     {"levels/test.ini:14: y\\x00u1: " + kNotRead,
      "levels/test.ini:28: xu2: '\\x01\\u0081ÿ' ist kein gültiger Integerwert.",
      "levels/test.ini: yu1: ' Der von ihnen eingegebene YU-Wert an der Stelle: 1' ist kein "
      "gültiger Integerwert.",
      "3 problems"}},
    {"ColourThatIsARoof",
     {{{"du1=0", "du1=CLBLACK"}}},
     {},
     {"levels/test.ini:27: du1: 'CLBLACK' is a colour, which the game reads as roof picture 0",
      "1 problem"}},
    {"KeysTheGameNeverReads",
     {{}, {"xuu1=5", "xu01=10", "XU3=7", "Du2=1", "[Sonstiges]", "a=b"}},
     {},
     {"levels/test.ini:43: xuu1: " + kNotRead,
      "levels/test.ini:44: xu01: the game never reads this key: its numbers have no leading "
      "zeros",
      "levels/test.ini:45: XU3: the game never reads this key: anz is 2, so it reads xu1 to xu2",
      "levels/test.ini:46: Du2: the key stands a second time; the game uses the first, on line "
      "42: '2'",
      "levels/test.ini:47: [Sonstiges]: the game never reads this section", "5 problems"}},
    {"RepeatedSectionAndKeyBeforeTheFirst",
     {{{"[Allg]", "fnz=9\r\n[Allg]"}}, {"[allg]", "anz=3"}},
     {},
     {"levels/test.ini:1: fnz: the key stands before the first section; the game never reads it",
      "levels/test.ini:44: [allg]: the section stands a second time; the game reads only the "
      "first, on line 2, and none of the keys under this one",
      "2 problems"}},
    {"KeyLineWithoutEquals",
     {{{"xu1=10", "xu1"}}, {"Stadt am Fluss", "xu1=10"}},
     {},
     {"levels/test.ini:13: xu1: ' Der von ihnen eingegebene XU-Wert an der Stelle: 1' ist kein "
      "gültiger Integerwert.",
      "levels/test.ini:44: xu1: the game never reads this line: line 13 names the key without "
      "\"=\", and the game reads the key as missing",
      "2 problems"}},
    {"ControlCharactersReadAsBlanks",
     {{{"[City]", "[City]\f"}, {"hu1=30", "hu1=30\x1A"}, {"du2=2", "du2=\v2\x1A"}}, {"\x1A"}},
     {},
     {"levels/test.ini:12: [City]: the game reads the form feed as a blank around the "
      "section's name, which is harmless",
      "levels/test.ini:15: hu1: the game reads the Ctrl-Z as a blank around the key or its "
      "value, which is harmless",
      "levels/test.ini:42: du2: the game reads the vertical tab and the Ctrl-Z as blanks around "
      "the key or its value, which is harmless",
      "3 problems"}},
    {"FootprintsWithoutArea",
     {{{"bu1=40", "bu1=0"}, {"hu2=20", "hu2=0"}}},
     {},
     {"levels/test.ini:16: bu1: the building's footprint has no area (bu is 0): the game leaves "
      "the building out, neither drawn nor solid",
      "levels/test.ini:30: hu2: the building's footprint has no area (hu is 0)", "2 problems"}},
    {"Pictures",
     {},
     [](const testing::TempGameFolder& folder) {
         // Three different ways for a picture to fail, each on its own file: not there, cut short,
         // and too large in memory.
         folder.removeGameFile("gfx\\hd\\dach1.bmp");
         // Forty bytes are fewer than the 14 + 40 that the two BMP headers take, so the file ends
         // before any pixel.
         folder.writeGameFile("gfx\\so\\so1.bmp", testing::onePixelBmp(1, 2, 3).substr(0, 40));
         // This picture alone would use up the budget, so together with the other pictures of the
         // folder it goes past the limit.
         folder.writeGameFile("gfx\\wuo\\3\\Tex2.bmp", budgetFillingBmp());
     },
     {"gfx/hd/dach1.bmp: Datei gfx\\hd\\dach1.bmp kann nicht geöffnet werden.",
      "gfx/so/so1.bmp: Datei gfx\\so\\so1.bmp: Bitmap ist unvollständig.",
      "gfx/wuo/3/Tex2.bmp: Datei gfx\\wuo\\3\\Tex2.bmp: Die Bilder brauchen zusammen mehr als "
      "128 MB Speicher.",
      "3 problems"}},
    {"NoLevelFile",
     {},
     [](const testing::TempGameFolder& folder) { folder.removeGameFile("levels\\test.ini"); },
     {"levels/test.ini: the file is missing or cannot be read; the game reads every key as "
      "missing",
      "levels/test.ini: GF: 'urzkma' ist kein gültiger Integerwert.",
      "levels/test.ini: anz: 'urzkma' ist kein gültiger Integerwert.",
      "levels/test.ini: fnz: 'urzkma' ist kein gültiger Integerwert.", "4 problems"}},
    {"SeveralInTheOrderOfTheFile",
     {{{"du2=2", "du2=3"}, {"yF1=0", "yF1=0x"}, {"bou2=666", ""}}, {"anz=1"}},
     [](const testing::TempGameFolder& folder) { folder.removeGameFile("gfx\\brl\\4\\Tex25.bmp"); },
     {"gfx/brl/4/Tex25.bmp: Datei gfx\\brl\\4\\Tex25.bmp kann nicht geöffnet werden.",
      "levels/test.ini:7: yF1: '0x' ist kein gültiger Integerwert.",
      "levels/test.ini:42: du2: roof picture 3 is not in the list dach, which holds 3 pictures "
      "(0 to 2), so the game fails in every tick in which the roof is on the screen, with \"Der "
      "Index der Liste überschreitet das Maximum (3).\"",
      "levels/test.ini:43: anz: " + kNotRead,
      "levels/test.ini: bou2: ' Der von ihnen eingegebene BOU-Wert an der Stelle: 2' ist kein "
      "gültiger Integerwert.",
      "5 problems"}},
};

// Gives each test a complete folder of valid one-pixel pictures but no level file, which the test
// writes itself. The TEST_F tests below share this fixture without a parameter, so they must not
// call GetParam(), and neither may SetUp or TearDown.
class LevelCheckTest : public ::testing::TestWithParam<BrokenFolder> {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left in the game's tables. LeavesTheGameStateAlone
        // relies on them starting at zero.
        resetGame();
        installPictureDecoder(testing::decodeOnePixelBmp);
        // Every picture of the catalogue has to be there, since a missing one is reported as a
        // problem of its own and would add a line to each expected report.
        for (const CatalogueEntry& entry : imageCatalogue())
            folder_.writeGameFile(entry.gamePath, testing::onePixelBmp(10, 20, 30));
        setGameFolder(folder_.game().string());
    }
    void TearDown() override {
        // Put back here, while folder_ still exists, because the setting would otherwise outlast
        // the folder it names.
        setGameFolder(".");
        installPictureDecoder(nullptr);
    }

    testing::TempGameFolder folder_;
};

TEST_P(LevelCheckTest, ReportsEveryProblemWithItsPlace) {
    const BrokenFolder& broken = GetParam();
    // The level goes in before breakFiles runs. The other way round, a case that removes the level
    // file would get it back.
    folder_.writeGameFile("levels\\test.ini", levelText(broken.level));
    // Calling an empty std::function throws, and most cases leave this one empty.
    if (broken.breakFiles) broken.breakFiles(folder_);
    EXPECT_EQ(report(checkGameFolder()), broken.expected);
}

// Given the level file as the game's reader read it, the checker reports what it
// reports with the file in the folder, and reads no level file there: the folder holds
// another city meanwhile. A missing level file is given as an empty one. The same
// profile checked again reports the same: nothing of the first check stays in it.
TEST_P(LevelCheckTest, ReportsTheSameOnTheLevelGiven) {
    const BrokenFolder& broken = GetParam();
    folder_.writeGameFile("levels\\test.ini", levelText(broken.level));
    if (broken.breakFiles) broken.breakFiles(folder_);
    // Read back through the game's own reader, after breakFiles, so the bytes are those the folder
    // really holds. When the file is gone, the empty text takes its place.
    const std::string bytes = readGameFile("levels\\test.ini").value_or("");
    // Changes something only when the file was missing: the folder then holds an empty one. Both
    // checks thus start from the same bytes, and the line about a missing file can't make them
    // differ.
    folder_.writeGameFile("levels\\test.ini", bytes);
    const std::vector<std::string> fromFolder = report(checkGameFolder());
    // The clean city goes over the faulty one. If the check below read the file from the folder
    // after all, the planted level faults would drop out of its report and the comparison would
    // fail.
    folder_.writeGameFile("levels\\test.ini", levelText({}));
    const ProfileFile level(bytes);
    EXPECT_EQ(report(checkGameFolder(level)), fromFolder);
    EXPECT_EQ(report(checkGameFolder(level)), fromFolder) << "checked a second time";
}

// The generator returns the name of the case, so a failure shows which folder broke instead of an
// index into the table.
INSTANTIATE_TEST_SUITE_P(BrokenFolders, LevelCheckTest, ::testing::ValuesIn(kBrokenFolders),
                         [](const auto& test) { return std::string(test.param.name); });

// A count past its table's capacity stops the game; the checker reads on up to the
// capacity and takes the city's keys up to the count as meant.
TEST_F(LevelCheckTest, CountPastTheCapacityIsOneProblem) {
    // The count is one more than the 2000 buildings the table holds. With fnz=0 no floor section
    // is needed, and the lines end in a bare "\n" here, unlike those of levelText.
    std::string text = "[Allg]\nGF=0\nanz=2001\nfnz=0\n[City]\n";
    // Building 2001 gets its keys too. They must not be reported as keys the game never reads,
    // though the table has no room for them, so the count stays the single problem.
    for (int32_t n = 1; n <= 2001; ++n) {
        const std::string number = std::to_string(n);
        for (const char* key :
             {"xu", "yu", "hu", "bu", "tlu", "tou", "tru", "tuu", "blu", "bou", "bru", "buu", "du"})
            text += key + number + "=1\n";
        text += "tu" + number + "=2\nau" + number + "=1\n";
    }
    folder_.writeGameFile("levels\\test.ini", text);
    EXPECT_EQ(report(checkGameFolder()),
              (std::vector<std::string>{
                  "levels/test.ini:3: anz: Die Anzahl der Gebäude (2001) überschreitet das "
                  "Maximum (2000).",
                  "1 problem"}));
}

// The checker reads into tables of its own: the game's stay as they were.
TEST_F(LevelCheckTest, LeavesTheGameStateAlone) {
    folder_.writeGameFile("levels\\test.ini", levelText({}));
    const CheckedFolder city = checkGameFolder();
    // The tables are indexed by the number in the key, starting at 1: xu[2] holds xu2=-50 and
    // xF[2] holds xF2=64. These values differ from zero, so the checks on the game's own tables
    // below would notice if the checker had written there.
    EXPECT_EQ(city.level->anz, 2);
    EXPECT_EQ(city.level->BuildingTable.xu[2], -50);
    EXPECT_EQ(city.level->FloorTileTable.xF[2], 64);
    EXPECT_EQ(game.level.anz, 0);
    EXPECT_EQ(game.level.fnz, 0);
    EXPECT_EQ(game.level.BuildingTable.xu[2], 0);
    EXPECT_EQ(MainForm, nullptr);
}

// A city of buildings on one footprint far from the tank's start, one key to a line;
// the roof of each as given.
std::string stackedCity(const std::vector<int32_t>& roofs) {
    // The count follows from the list, so each roof given becomes one building and no key is left
    // over or missing.
    std::string text = "[Allg]\nGF=0\nanz=" + std::to_string(roofs.size()) + "\nfnz=0\n[City]\n";
    for (std::size_t k = 0; k < roofs.size(); ++k) {
        // The list starts at 0 and the keys at 1: roofs[0] is written as du1.
        const std::string n = std::to_string(k + 1);
        text += "xu" + n + "=1500\nyu" + n + "=-900\nhu" + n + "=40\nbu" + n + "=30\ntu" + n +
                "=2\nau" + n + "=1\n";
        for (const char* key : {"tlu", "tou", "tru", "tuu", "blu", "bou", "bru", "buu"})
            text += std::string(key) + n + "=0\n";
        text += "du" + n + "=" + std::to_string(roofs[k]) + "\n";
    }
    return text;
}

// The problem of one key; fails the test when there is none or more.
FolderProblem problemAt(const CheckedFolder& city, const std::string& key) {
    std::vector<FolderProblem> found;
    for (const FolderProblem& problem : city.problems)
        if (problem.key == key) found.push_back(problem);
    // Doesn't end the function, so a value must still be returned below. The whole report is
    // printed with the failure, as the wrong number alone would not show what was reported
    // instead.
    EXPECT_EQ(found.size(), 1u) << "problems of " << key << " in:\n"
                                << ::testing::PrintToString(report(city));
    // front() on an empty vector is undefined, so a default problem is returned, and the caller's
    // own checks go on with that.
    return found.empty() ? FolderProblem{} : found.front();
}

// The list of buildings in view keeps the nearest 100, the earlier of equally near
// ones first: a building whose footprint 100 earlier ones share is never drawn, and
// cannot fail; with 99 before it, it is drawn and fails.
TEST_F(LevelCheckTest, BuildingCrowdedOutOfTheListNeverFails) {
    // Roof 0 is in the list dach and roof 3 is not, as it holds 0 to 2. Only the last of the 101
    // buildings can therefore fail, and exactly 100 stand before it.
    std::vector<int32_t> roofs(101, 0);
    roofs.back() = 3;
    folder_.writeGameFile("levels\\test.ini", stackedCity(roofs));
    const FolderProblem crowded = problemAt(checkGameFolder(), "du101");
    EXPECT_EQ(crowded.outcome, Outcome::Remark);
    EXPECT_TRUE(crowded.message.ends_with(
        "(0 to 2); the game never draws the building: 100 buildings before it on the same "
        "footprint fill the list of the 100 buildings in view wherever it is in view"))
        << crowded.message;

    // Taking one building from the front leaves 100, and the faulty roof moves from du101 to du100
    // with 99 before it. The two halves differ by this single building, which pins the limit
    // exactly.
    roofs.erase(roofs.begin());
    folder_.writeGameFile("levels\\test.ini", stackedCity(roofs));
    const FolderProblem drawn = problemAt(checkGameFolder(), "du100");
    EXPECT_NE(drawn.outcome, Outcome::Remark) << drawn.message;
    EXPECT_EQ(drawn.gameErrors, std::vector<std::string>{listIndexErrorText(3)});
}

// Equally near buildings are drawn later ones first: where the later fails wherever the
// earlier would, the earlier's failure never shows, and the report says behind which.
TEST_F(LevelCheckTest, FailureHiddenBehindABuildingDrawnBefore) {
    // Both roofs are outside the list but give different index errors, 3 and 255, so the texts
    // show which building each message speaks of.
    folder_.writeGameFile("levels\\test.ini", stackedCity({3, 255}));
    const CheckedFolder city = checkGameFolder();
    const FolderProblem hidden = problemAt(city, "du1");
    EXPECT_EQ(hidden.outcome, Outcome::Remark);
    // An error that never shows must not be listed as one the game gives. It appears only inside
    // the message, as what would have happened.
    EXPECT_TRUE(hidden.gameErrors.empty());
    EXPECT_TRUE(hidden.message.ends_with(
        "so the game would fail with \"Der Index der Liste überschreitet das Maximum (3).\", but "
        "building 2 on the same footprint is drawn before it and fails first wherever this one "
        "would"))
        << hidden.message;
    const FolderProblem shown = problemAt(city, "du2");
    EXPECT_NE(shown.outcome, Outcome::Remark) << shown.message;
    EXPECT_EQ(shown.gameErrors, std::vector<std::string>{listIndexErrorText(255)});
}

// Runs on the real game folder named at build time and not on a temporary one, so it does without
// the fixture and makes and undoes the settings itself.
TEST(LevelCheck, DemoCityChecksClean) {
    resetGame();
    installPictureDecoder(testing::decodeOnePixelBmp);
    setGameFolder(QUARN_GAME_DIR);
    const CheckedFolder city = checkGameFolder();
    // Put back before the expectations, which need only the result already held in city.
    setGameFolder(".");
    installPictureDecoder(nullptr);
    EXPECT_EQ(report(city), std::vector<std::string>{"no problems"});
    // Makes sure that buildings were really read, since a city with none could also give a report
    // without problems.
    EXPECT_GT(city.level->anz, 0);
}

}  // namespace
}  // namespace quarn
