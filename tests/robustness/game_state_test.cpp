// The game state is one value: a reset makes all of it as at program start, and a
// headless game's restart brings back every byte that start-up left, whatever the
// ticks changed, so that runs from a restart (a benchmark lap, a fuzzer input) do
// not depend on what ran before them.

#include "form/game_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "robustness/running_game.h"

namespace quarn::testing {
namespace {

// The bytes of two game states that differ, as "offset: was -> is" lines.
std::string differences(const GameState& expected, const GameState& actual) {
    const auto* a = reinterpret_cast<const unsigned char*>(&expected);
    const auto* b = reinterpret_cast<const unsigned char*>(&actual);
    std::string lines;
    int32_t shown = 0;
    for (std::size_t i = 0; i < sizeof(GameState) && shown < 20; ++i) {
        if (a[i] == b[i]) continue;
        lines += "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " -> " +
                 std::to_string(b[i]) + "\n";
        ++shown;
    }
    return lines;
}

TEST(GameState, ResetMakesEveryByteAsAtProgramStart) {
    static const GameState programStart{};
    std::memset(static_cast<void*>(&game), 0x5A, sizeof(GameState));
    resetGame();
    EXPECT_EQ(differences(programStart, game), "");
}

class GameStateRestart : public RunningGame {};

TEST_F(GameStateRestart, BringsBackEveryByteStartUpLeft) {
    BuildingText solid;
    solid.xu = "-120";
    solid.yu = "-40";
    BuildingText raised;
    raised.yu = "-260";
    raised.au = "1.05";
    raised.bou = "666";
    ASSERT_EQ(start(levelText({solid, raised}, {FloorTileText{}})), "");
    const auto started = std::make_unique<const GameState>(game);

    // Drive into the solid building, turning and firing, and press Enter.
    const auto drive = [this] {
        std::vector<std::string> reports;
        for (int32_t t = 0; t < 90; ++t) {
            ControlFlags keys;
            keys.keyUp = t < 60;
            keys.keyLeft = t % 30 < 8;
            keys.keyA = t % 17 < 4;
            keys.keyFire = true;
            reports.push_back(tick(keys));
            if (t == 40) game.level.GF -= 1;
        }
        return reports;
    };
    const std::vector<std::string> firstReports = drive();
    const auto afterFirst = std::make_unique<const GameState>(game);
    ASSERT_NE(differences(*started, *afterFirst), "") << "the ticks changed nothing";

    restart();
    EXPECT_EQ(differences(*started, game), "");

    // The same keys from the restart make the same run.
    EXPECT_EQ(drive(), firstReports);
    EXPECT_EQ(differences(*afterFirst, game), "");
}

}  // namespace
}  // namespace quarn::testing
