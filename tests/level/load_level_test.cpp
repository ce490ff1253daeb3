/*
 * Checks that loadLevel reads a level file into the global game tables, stops at the first value
 * it cannot use and keeps what it stored before that. The tests write levels\test.ini into a
 * temporary game folder with writeLevel, load it through loadError and then look at game.level.
 * readOrder describes a complete level in reading order, giving each value its key, its text and a
 * function that fetches it from the tables. The failure test and the byte-order-mark test build
 * their files from these steps, and call resetGame before each load so that no earlier values
 * remain.
 */
#include "level/load_level.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "core/game_path.h"
#include "core/regional_settings.h"
#include "form/game_state.h"
#include "support/game_fixture.h"
#include "support/temp_game_folder.h"

namespace quarn {
namespace {

// A level file as section -> key -> value, written in that order.
struct LevelText {
    // The maps sort by name whatever the order of insertion, so City is written before Untergrund
    // although loadLevel reads the tiles first. The position of a value in the file therefore
    // differs from its place in the reading order.
    std::map<std::string, std::map<std::string, std::string>> sections;

    // Values are written exactly as given, so a test can put quotes or single code page bytes into
    // them.
    std::string text() const {
        std::string out;
        for (const auto& [section, keys] : sections) {
            out += "[" + section + "]\r\n";
            for (const auto& [key, value] : keys) out += key + "=" + value + "\r\n";
        }
        return out;
    }
};

class LoadLevelTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setGameFolder(folder_.game().string());
    }
    void TearDown() override {
        setGameFolder(".");
        GameFixture::TearDown();
    }

    void writeLevel(const std::string& text) { folder_.writeGameFile("levels\\test.ini", text); }
    void writeLevel(const LevelText& level) { writeLevel(level.text()); }

    // The error text of loadLevel, or nothing when it loads.
    static std::optional<std::string> loadError() {
        try {
            loadLevel();
        } catch (const GameError& error) {
            return error.what();
        }
        return std::nullopt;
    }

private:
    // gtest makes a new fixture object for each test, so a level written by one test is not there
    // for the next. MissingFileFailsAtTheGroundColour depends on that.
    testing::TempGameFolder folder_;
};

// Looks at a sample of the fields, but in each entry from 0 up to and including the maximum, as
// the tables have one entry more than their capacity.
bool tablesUntouched() {
    const Buildings& b = game.level.BuildingTable;
    for (int32_t n = 0; n <= kMaxBuildings; ++n)
        if (b.xu[n] != 0 || b.du[n] != 0 || b.tu[n] != 0.0f || b.au[n] != 0.0f) return false;
    for (int32_t n = 0; n <= kMaxFloorTiles; ++n)
        if (game.level.FloorTileTable.xF[n] != 0 || game.level.FloorTileTable.tF[n] != 0)
            return false;
    return true;
}

TEST_F(LoadLevelTest, EmptyLevelLoads) {
    writeLevel("[Allg]\nGF=clGreen\nanz=0\nfnz=0\n");
    EXPECT_EQ(loadError(), std::nullopt);
    EXPECT_EQ(game.level.GF, 32768);
    EXPECT_EQ(game.level.anz, 0);
    EXPECT_EQ(game.level.fnz, 0);
}

TEST_F(LoadLevelTest, NegativeCountsReadNothing) {
    // A negative count is stored as it stands and the entries are then skipped, so the garbage is
    // not converted and raises no error.
    writeLevel("[Allg]\nGF=0\nanz=-4\nfnz=-1\n[City]\nxu1=garbage\n[Untergrund]\nxF1=garbage\n");
    EXPECT_EQ(loadError(), std::nullopt);
    EXPECT_EQ(game.level.anz, -4);
    EXPECT_EQ(game.level.fnz, -1);
}

TEST_F(LoadLevelTest, MissingFileFailsAtTheGroundColour) {
    // Without a file no key has a value. The ground colour is read first, and its default text is
    // neither a colour name nor a number, so the conversion fails and quotes it.
    EXPECT_EQ(loadError(), "'urzkma' ist kein gültiger Integerwert");
}

// One of each kind of value, in sections and keys of mixed case.
TEST_F(LoadLevelTest, StoresEveryFieldOfItsKind) {
    // Section and key names differ in case from those in the other tests and are still found. du
    // accepts colour names, so clRed is stored as 255, and 666 in bou is the value of
    // NoGroundFloor.
    writeLevel(
        "[allg]\nGf=$00FF00\nANZ=1\nfnz=1\n"
        "[UNTERGRUND]\nXF1=-40\nyf1=60\ntF1=1\n"
        "[City]\nxu1=10\nyu1=-20\nhu1=30\nbu1=40\ntu1=1.25\nau1=1\ntlu1=1\ntou1=2\n"
        "tru1=3\ntuu1=4\nblu1=5\nbou1=666\nbru1=7\nbuu1=8\ndu1=clRed\n");
    ASSERT_EQ(loadError(), std::nullopt);
    EXPECT_EQ(game.level.GF, 0xFF00);
    EXPECT_EQ(game.level.FloorTileTable.xF[1], -40);
    EXPECT_EQ(game.level.FloorTileTable.yF[1], 60);
    EXPECT_EQ(game.level.FloorTileTable.tF[1], 1);
    const Buildings& b = game.level.BuildingTable;
    EXPECT_EQ((std::vector{b.xu[1], b.yu[1], b.hu[1], b.bu[1]}), (std::vector{10, -20, 30, 40}));
    EXPECT_EQ(b.tu[1], 1.25f);
    EXPECT_EQ(b.au[1], 1.0f);
    EXPECT_EQ((std::vector{b.tlu[1], b.tou[1], b.tru[1], b.tuu[1], b.blu[1], b.bou[1], b.bru[1],
                           b.buu[1]}),
              (std::vector{1, 2, 3, 4, 5, NoGroundFloor, 7, 8}));
    EXPECT_EQ(b.du[1], 255);
}

TEST_F(LoadLevelTest, ReadsRealsWithTheRegionalSeparator) {
    const std::string level =
        "[Allg]\nGF=0\nanz=1\nfnz=0\n[City]\nxu1=0\nyu1=0\nhu1=0\nbu1=0\ntu1=1,5\nau1=1\n"
        "tlu1=0\ntou1=0\ntru1=0\ntuu1=0\nblu1=0\nbou1=0\nbru1=0\nbuu1=0\ndu1=0\n";
    writeLevel(level);
    // The separator in force at the time of loading decides, so the same file loads with ',' and
    // fails with '.'.
    DecimalSeparator = ',';
    EXPECT_EQ(loadError(), std::nullopt);
    EXPECT_EQ(game.level.BuildingTable.tu[1], 1.5f);
    DecimalSeparator = '.';
    EXPECT_EQ(loadError(), "'1,5' ist kein gültiger Gleitkommawert");
}

TEST_F(LoadLevelTest, KeysBeyondTheCountsAreNeverRead) {
    LevelText level;
    level.sections["Allg"] = {{"GF", "0"}, {"anz", "1"}, {"fnz", "1"}};
    // Entry 2 lies beyond both counts of 1. Converting its garbage would make the load fail, so
    // success shows that it was not read.
    level.sections["Untergrund"] = {{"xF1", "1"}, {"yF1", "2"}, {"tF1", "0"}, {"xF2", "garbage"}};
    level.sections["City"] = {{"xu2", "garbage"}, {"tu2", "garbage"}};
    for (const char* key : {"xu1", "yu1", "hu1", "bu1", "tu1", "au1", "tlu1", "tou1", "tru1",
                            "tuu1", "blu1", "bou1", "bru1", "buu1", "du1"})
        // A std::string, as assigning the literal trips a false -Wrestrict in g++ 12.
        level.sections["City"][key] = std::string("3");
    writeLevel(level);
    EXPECT_EQ(loadError(), std::nullopt);
    EXPECT_EQ(game.level.BuildingTable.du[1], 3);
    EXPECT_EQ(game.level.BuildingTable.xu[2], 0);
    EXPECT_EQ(game.level.FloorTileTable.xF[2], 0);
}

// Every value of a level in the order loadLevel reads and stores it.
struct ReadStep {
    std::string section;
    std::string key;
    std::string text;                // the value written to the file
    // Called after the load. A double holds each int32_t and each float exactly, so one type
    // serves all the comparisons.
    std::function<double()> stored;  // the value in the tables
    double expected;
};

constexpr int32_t kBuildings = 7;
using BuildingField = std::array<int32_t, kMaxBuildings + 1> Buildings::*;
// Must keep the order in which loadLevel reads these keys, because readOrder appends them as they
// stand here and the failure test expects the fields after the failing one to be untouched.
const std::pair<std::string, BuildingField> kTextureFields[] = {
    {"tlu", &Buildings::tlu}, {"tou", &Buildings::tou}, {"tru", &Buildings::tru},
    {"tuu", &Buildings::tuu}, {"blu", &Buildings::blu}, {"bou", &Buildings::bou},
    {"bru", &Buildings::bru}, {"buu", &Buildings::buu},
};
constexpr int32_t kTiles = 3;

std::vector<ReadStep> readOrder() {
    std::vector<ReadStep> steps;
    int32_t next = 100;  // every integer distinct, so a value in the wrong place shows
    // Adds a step with the next free number as its text. Tile 1 gets 100, 101 and 102, and
    // building 1 starts at 109 after the three tiles.
    const auto integer = [&](std::string section, std::string key, std::function<double()> stored) {
        steps.push_back({section, key, std::to_string(next), std::move(stored), double(next)});
        ++next;
    };
    // The ground colour and both counts come first, then the tiles, then the buildings. The
    // failure test depends on this order.
    steps.push_back({"Allg", "GF", "clGreen", [] { return game.level.GF; }, 32768});
    steps.push_back(
        {"Allg", "anz", std::to_string(kBuildings), [] { return game.level.anz; }, kBuildings});
    steps.push_back({"Allg", "fnz", std::to_string(kTiles), [] { return game.level.fnz; }, kTiles});
    // The closures outlive this function. That works because f refers to the global table, while n
    // is copied, and each call reads what the table holds at that moment.
    FloorTiles& f = game.level.FloorTileTable;
    for (int32_t n = 1; n <= kTiles; ++n) {
        const std::string number = std::to_string(n);
        integer("Untergrund", "xF" + number, [&f, n] { return f.xF[n]; });
        integer("Untergrund", "yF" + number, [&f, n] { return f.yF[n]; });
        integer("Untergrund", "tF" + number, [&f, n] { return f.tF[n]; });
    }
    Buildings& b = game.level.BuildingTable;
    for (int32_t n = 1; n <= kBuildings; ++n) {
        const std::string number = std::to_string(n);
        integer("City", "xu" + number, [&b, n] { return b.xu[n]; });
        integer("City", "yu" + number, [&b, n] { return b.yu[n]; });
        integer("City", "hu" + number, [&b, n] { return b.hu[n]; });
        integer("City", "bu" + number, [&b, n] { return b.bu[n]; });
        // Halves and quarters are exact in a float, so 2.5 and 2.25 can be compared without a
        // tolerance.
        steps.push_back(
            {"City", "tu" + number, number + ".5", [&b, n] { return b.tu[n]; }, n + 0.5});
        steps.push_back(
            {"City", "au" + number, number + ".25", [&b, n] { return b.au[n]; }, n + 0.25});
        for (const auto& [name, field] : kTextureFields)
            integer("City", name + number, [&b, field, n] { return (b.*field)[n]; });
        steps.push_back({"City", "du" + number, number, [&b, n] { return b.du[n]; }, double(n)});
    }
    return steps;
}

struct FailureCase {
    std::string key;
    // An empty string is not the same as nothing: the key is then present without a value, and the
    // message quotes '' instead of the default text.
    std::optional<std::string> replacement;  // nothing: the key is left out
    std::string message;
};

TEST_F(LoadLevelTest, StopsAtTheFirstFailureKeepingWhatCameBefore) {
    // The default of a missing tile or building key is a sentence with the key in capitals and its
    // number. It fails as a number and so names the gap: without xF2 the message contains "XF-Wert
    // an der Stelle: 2".
    const std::string missing = " Der von ihnen eingegebene ";
    // The cases run from GF, the first value read, to du7, the last. Quotes around a value are
    // removed before it is converted, so "12a" in quotes gives the same message as without them.
    const FailureCase cases[] = {
        {"GF", std::nullopt, "'urzkma' ist kein gültiger Integerwert"},
        {"fnz", "", "'' ist kein gültiger Integerwert"},
        {"xF2", std::nullopt,
         "'" + missing + "XF-Wert an der Stelle: 2' ist kein gültiger Integerwert"},
        {"tF3", "1.0", "'1.0' ist kein gültiger Integerwert"},
        {"xu3", "12a", "'12a' ist kein gültiger Integerwert"},
        {"xu4", "\"12a\"", "'12a' ist kein gültiger Integerwert"},
        {"yu4", "12\xE4", "'12ä' ist kein gültiger Integerwert"},
        {"bu1", "", "'' ist kein gültiger Integerwert"},
        {"tu2", std::nullopt,
         "'" + missing + "TU-Wert an der Stelle: 2' ist kein gültiger Gleitkommawert"},
        {"au5", "1E39", "Gleitkommaüberlauf"},
        {"bou7", std::nullopt,
         "'" + missing + "BOU-Wert an der Stelle: 7' ist kein gültiger Integerwert"},
        {"du4", "clRot", "'clRot' ist kein gültiger Integerwert"},
        {"du5", "'\x80'", "'€' ist kein gültiger Integerwert"},
        {"du7", std::nullopt,
         "'" + missing + "DU-Wert an der Stelle: 7' ist kein gültiger Integerwert"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.key);
        // Without this, values from the case before would still be in the tables where 0 is
        // expected.
        resetGame();
        const std::vector<ReadStep> steps = readOrder();
        LevelText level;
        for (const ReadStep& step : steps)
            if (step.key != failure.key)
                level.sections[step.section][step.key] = step.text;
            else if (failure.replacement)
                level.sections[step.section][step.key] = *failure.replacement;
        writeLevel(level);

        EXPECT_EQ(loadError(), failure.message);
        bool reached = false;
        for (const ReadStep& step : steps) {
            // Turns true at the failing step and stays so, which means that this value and all
            // later ones must still be 0. When tF3 fails, xF3 and yF3 are stored but no building
            // is, although the building texts are good. No expected value is 0, so a stored value
            // cannot pass for an unread one.
            reached = reached || step.key == failure.key;
            EXPECT_EQ(step.stored(), reached ? 0.0 : step.expected) << step.key;
        }
    }
}

// Every value in quotes, of one kind or the other, and the file saved with a
// byte-order mark, as the Windows editor saves "Unicode" (UTF-16LE) or UTF-8.
TEST_F(LoadLevelTest, ReadsQuotedValuesAndFilesWithAByteOrderMark) {
    const std::vector<ReadStep> steps = readOrder();
    LevelText level;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char quote = i % 2 == 0 ? '"' : '\'';
        level.sections[steps[i].section][steps[i].key] = quote + steps[i].text + quote;
    }
    const std::string text = level.text();
    std::string utf16 = "\xFF\xFE";
    // UTF-16LE has the low byte first, so G becomes the bytes 47 00. The braces append both
    // characters, whereas a C string would end at the zero.
    for (const char c : text) utf16 += {c, '\0'};  // the text is ASCII
    for (const std::string& file : {utf16, "\xEF\xBB\xBF" + text}) {
        resetGame();
        writeLevel(file);
        ASSERT_EQ(loadError(), std::nullopt);
        for (const ReadStep& step : steps) EXPECT_EQ(step.stored(), step.expected) << step.key;
    }
}

TEST_F(LoadLevelTest, RefusesCountsAboveTheCapacityBeforeStoringThem) {
    // A count is compared with its capacity before it is stored, so GF is already 7 while anz is
    // still 0.
    writeLevel("[Allg]\nGF=7\nanz=2001\nfnz=0\n[City]\nxu1=5\n");
    EXPECT_EQ(loadError(), "Die Anzahl der Gebäude (2001) überschreitet das Maximum (2000)");
    EXPECT_EQ(game.level.GF, 7);
    EXPECT_EQ(game.level.anz, 0);

    // Here anz is within its limit and stored before fnz fails. Both loads stop ahead of the
    // entries, so xu1 and xF1 from the two files leave the tables empty.
    writeLevel("[Allg]\nGF=7\nanz=3\nfnz=100001\n[Untergrund]\nxF1=5\n");
    EXPECT_EQ(loadError(),
              "Die Anzahl der Bodenplatten (100001) überschreitet das Maximum (100000)");
    EXPECT_EQ(game.level.anz, 3);
    EXPECT_EQ(game.level.fnz, 0);
    EXPECT_TRUE(tablesUntouched());
}

TEST_F(LoadLevelTest, FullCapacityFillsTheLastEntries) {
    // The counts are the values of kMaxBuildings and kMaxFloorTiles written out, and have to
    // change along with them.
    std::string text = "[Allg]\nGF=0\nanz=2000\nfnz=100000\n[Untergrund]\n";
    for (int32_t n = 1; n <= kMaxFloorTiles; ++n) {
        const std::string number = std::to_string(n);
        text += "xF" + number + "=" + number + "\nyF" + number + "=-" + number + "\ntF" + number +
                "=1\n";
    }
    text += "[City]\n";
    for (int32_t n = 1; n <= kMaxBuildings; ++n) {
        const std::string number = std::to_string(n);
        for (const char* key : {"xu", "yu", "hu", "bu", "tu", "au", "tlu", "tou", "tru", "tuu",
                                "blu", "bou", "bru", "buu", "du"})
            text += key + number + "=" + number + "\n";
    }
    writeLevel(text);
    ASSERT_EQ(loadError(), std::nullopt);
    // Entries are numbered from 1, so the last one has the maximum itself as its index. This is
    // why a table needs a size of the maximum plus one, as in BuildingField.
    EXPECT_EQ(game.level.FloorTileTable.xF[kMaxFloorTiles], kMaxFloorTiles);
    EXPECT_EQ(game.level.FloorTileTable.yF[kMaxFloorTiles], -kMaxFloorTiles);
    EXPECT_EQ(game.level.BuildingTable.du[kMaxBuildings], kMaxBuildings);
    EXPECT_EQ(game.level.BuildingTable.tu[kMaxBuildings], 2000.0f);
}

}  // namespace
}  // namespace quarn
