/*
 * Checks the game's cosine and sine tables against chosen values, against double and extended
 * precision, and at the angles where zeros and full magnitudes fall. Entry i stands for the angle
 * i * pi / 1024 and holds 256 times the function, truncated toward zero. The fixture builds the
 * tables once for the suite, and the tests only read them.
 */
#include "trig/trig_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "form/game_state.h"

namespace quarn {
namespace {

class TrigTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildTrigTables(); }
};

struct TellingEntry {
    int32_t angle;
    int32_t cosValue;
    int32_t sinValue;
};

// Angles here are 256ths of a turn, eight table entries each: angle 32 is entry 256, an eighth of
// a turn, where 181.02 truncates to 181.
TEST_F(TrigTablesTest, TellingEntriesAtTheAngleUnit) {
    const TellingEntry entries[] = {
        {0, 256, 0},    {1, 255, 6},      {4, 254, 25},    {32, 181, 181},
        {64, 0, 256},   {96, -181, 181},  {128, -256, 0},  {160, -181, -181},
        {192, 0, -256}, {224, 181, -181}, {252, 254, -25},
    };
    for (const TellingEntry& e : entries) {
        SCOPED_TRACE(e.angle);
        EXPECT_EQ(game.cosTable[8 * e.angle], e.cosValue);
        EXPECT_EQ(game.sinTable[8 * e.angle], e.sinValue);
    }
}

TEST_F(TrigTablesTest, TruncatesTowardZeroNeverRounds) {
    // 256 cos(pi/128) is about 255.92; 256 cos(3pi/4) about -181.02.
    EXPECT_EQ(game.cosTable[8], 255);
    EXPECT_EQ(game.cosTable[768], -181);
    for (int32_t i = 0; i < kTrigEntries; ++i) {
        SCOPED_TRACE(i);
        const double x = i * std::numbers::pi / 1024;
        for (const auto& [entry, exact] : {std::pair{game.cosTable[i], 256 * std::cos(x)},
                                           std::pair{game.sinTable[i], 256 * std::sin(x)}}) {
            // How far truncation pulled the entry toward zero: about 0.92 for cosine entry 8. The
            // small negative bound allows for rounding in the double result.
            const double shortfall = std::abs(exact) - std::abs(entry);
            EXPECT_GT(shortfall, -1e-9);
            EXPECT_LT(shortfall, 1.0);
            // Magnitudes alone would hide a flipped sign. A zero entry has no sign to compare.
            EXPECT_FALSE(entry != 0 && (entry < 0) != (exact < 0));
        }
    }
}

// Every entry is what extended precision alone gives, whichever precision settled it.
TEST_F(TrigTablesTest, EveryEntryIsTheExtendedPrecisionValueTruncated) {
    for (int32_t i = 0; i < kTrigEntries; ++i) {
        SCOPED_TRACE(i);
        const long double x =
            static_cast<long double>(i) * std::numbers::pi_v<long double> / 1024.0L;
        EXPECT_EQ(game.cosTable[i], static_cast<int32_t>(256.0L * std::cos(x)));
        EXPECT_EQ(game.sinTable[i], static_cast<int32_t>(256.0L * std::sin(x)));
    }
}

// One entry away from a crossing the value is 256 sin(pi/1024), about 0.785, which truncates to 0
// on both sides.
TEST_F(TrigTablesTest, ThreeZerosAroundEachZeroCrossing) {
    for (int32_t i : {1023, 1024, 1025, 2047, 0, 1}) EXPECT_EQ(game.sinTable[i], 0) << i;
    for (int32_t i : {511, 512, 513, 1535, 1536, 1537}) EXPECT_EQ(game.cosTable[i], 0) << i;
}

// One entry away from a peak the value is about 255.999, which truncates to 255.
TEST_F(TrigTablesTest, MagnitudeReaches256OnlyAtTheQuarterTurns) {
    for (int32_t i = 0; i < kTrigEntries; ++i) {
        SCOPED_TRACE(i);
        const bool quarterTurn = i % 512 == 0;
        const bool cosFull = i % 1024 == 0;
        EXPECT_LE(std::abs(game.cosTable[i]), 256);
        EXPECT_LE(std::abs(game.sinTable[i]), 256);
        EXPECT_EQ(std::abs(game.cosTable[i]) == 256, cosFull);
        EXPECT_EQ(std::abs(game.sinTable[i]) == 256, quarterTurn && !cosFull);
    }
}

}  // namespace
}  // namespace quarn
