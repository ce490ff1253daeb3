#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "core/system_counters.h"
#include "form/game_state.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "shell/application.h"

namespace quarn {
namespace {

// A start-up given the level's values in place of the folder's level file (as the
// city editor's live view starts): the demo folder's pictures load, its level file
// is not read, and an error raised in place of the reading stops start-up as the
// reader's own would.
TEST(StartUp, FillsTheLevelFromTheGivenValuesInPlaceOfTheLevelFile) {
    struct Case {
        const char* name;
        std::function<void()> fillLevel;
        int32_t anz;  // what the game holds after start-up
        bool ticks;
        std::vector<std::string> reports;
    };
    const std::vector<Case> cases = {
        {"one building",
         [] {
             game.level.anz = 1;
             game.level.BuildingTable.xu[1] = 640;
         },
         1,
         true,
         {}},
        {"a value that fails",
         [] {
             game.level.anz = 3;
             throw GameError("'drei' ist kein gültiger Integerwert");
         },
         3,
         false,
         {"'drei' ist kein gültiger Integerwert."}},
    };
    // A counter that never moves, so the frame clock starts as usual.
    const SystemCounters before = systemCounters;
    systemCounters.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1;
        return true;
    };
    systemCounters.queryPerformanceCounter = [] { return int64_t{0}; };
    systemCounters.timeGetTime = [] { return uint32_t{0}; };
    for (const Case& c : cases) {
        std::vector<std::string> reports;
        HomeParts home;
        home.decodePicture = decodeBmpWithSdl;
        home.showReport = [&reports](const std::string& line) { reports.push_back(line); };
        const auto form = startGame(home, QUARN_GAME_DIR, {}, c.fillLevel);
        EXPECT_EQ(game.level.anz, c.anz) << c.name;
        EXPECT_EQ(form->DXTimer.Enabled, c.ticks) << c.name;
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_GT(form->dach.Count(), 0) << c.name << ": the folder's pictures were not loaded";
        if (c.ticks) {
            EXPECT_EQ(game.level.BuildingTable.xu[1], 640) << c.name;
        }
    }
    systemCounters = before;
    resetGameState();
    Application = TApplication{};
}

}  // namespace
}  // namespace quarn
