// Level files of any size and shape: each gives a level or one clear report.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "form/game_state.h"
#include "running_game.h"

namespace quarn::testing {
namespace {

using namespace std::string_literals;

// Feeds whole level files as raw text to a headless game and compares the report that ends
// start-up with the expected one. A table of cases drives one parameterised test, which also ticks
// each level that should load; a separate test checks a huge value on its own.
constexpr std::size_t kTenMegabytes = 10u << 20;
// Must stay above kCases, whose initialiser reads it: globals in one file are initialised in order
// of definition.
const std::string kEmptyLevel = "[Allg]\nGF=0\nanz=0\nfnz=0\n";

// The fixed seed yields the same bytes in every run, so a failure can be repeated.
std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct ShapeCase {
    // Becomes the test's name with only letters and digits kept, so two cases must differ in
    // those.
    const char* name;
    std::string file;
    std::string report;  // empty: the level loads
};

// substr(7) cuts the seven characters "[Allg]\n", so that the long key shares one section with the
// real ones. The s suffix keeps the NUL bytes; a plain literal would end at the first. Negative
// counts load without a report: $80000000 is the bit pattern of -2147483648.
const std::vector<ShapeCase> kCases = {
    {"binary garbage", garbage(1 << 16), "'urzkma' ist kein gültiger Integerwert."},
    {"ten megabytes without a line end", std::string(kTenMegabytes, 'a'),
     "'urzkma' ist kein gültiger Integerwert."},
    {"a ten-megabyte line among the keys",
     "[Allg]\nGF=0\n" + std::string(kTenMegabytes, 'x') + "\nanz=0\nfnz=0\n", ""},
    {"a ten-megabyte key name",
     "[Allg]\n" + std::string(kTenMegabytes, 'k') + "=1\n" + kEmptyLevel.substr(7), ""},
    {"no line end after the last key", "[Allg]\nGF=0\nanz=0\nfnz=0", ""},
    {"carriage returns alone as line ends", "[Allg]\rGF=0\ranz=0\rfnz=0", ""},
    {"NUL bytes on lines of their own", "[Allg]\n\0\0\n"s + "GF=0\nanz=0\nfnz=0", ""},
    {"a NUL byte after a value", "[Allg]\nGF=0\nanz=0\0\nfnz=0\n"s,
     "'0\\0' ist kein gültiger Integerwert."},
    {"an unclosed section name", "[Allg\nGF=0\nanz=0\nfnz=0\n",
     "'urzkma' ist kein gültiger Integerwert."},
    {"the most buildings a level can hold and one more", "[Allg]\nGF=0\nanz=2001\nfnz=0\n",
     "Die Anzahl der Gebäude (2001) überschreitet das Maximum (2000)."},
    {"the largest count of floor tiles", "[Allg]\nGF=0\nanz=0\nfnz=2147483647\n",
     "Die Anzahl der Bodenplatten (2147483647) überschreitet das Maximum (100000)."},
    {"the smallest counts", "[Allg]\nGF=0\nanz=-2147483648\nfnz=$80000000\n", ""},
    {"a count past the 32-bit range", "[Allg]\nGF=0\nanz=2147483648\nfnz=0\n",
     "'2147483648' ist kein gültiger Integerwert."},
};

// Named in test output by its description.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelFileShapeTest : public RunningGame, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LevelFileShapeTest, LoadsOrGivesOneReport) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(start(c.file), c.report);
    // Only a level that loaded is ticked.
    if (c.report.empty()) {
        EXPECT_EQ(tick(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelFileShapeTest, ::testing::ValuesIn(kCases),
                         caseName<ShapeCase>);

// A value of ten megabytes fails with the whole value in its one report.
using LevelValueTest = RunningGame;

TEST_F(LevelValueTest, TenMegabyteValueIsReportedWhole) {
    const std::string value(kTenMegabytes, '7');
    const std::string report = start("[Allg]\nGF=" + value + "\nanz=0\nfnz=0\n");
    EXPECT_EQ(report, "'" + value + "' ist kein gültiger Integerwert.");
    // The failed value must not leave a partly read number behind.
    EXPECT_EQ(game.level.GF, 0);
}

}  // namespace
}  // namespace quarn::testing
