// The level checker against the game's own start-up, both on the full-capacity city
// (100 000 floor tiles, 2 000 buildings, the 470 pictures): checking a city must take
// no longer than starting the game on it.

#include <benchmark/benchmark.h>

#include "bench/game_session.h"
#include "bench/goals.h"
#include "checker/level_check.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "homes/sdl/headless_home.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "shell/headless_game.h"

namespace quarn::bench {
namespace {

void BM_CheckStressCity(benchmark::State& state) {
    closeGame();
    installPictureDecoder(decodeBmpWithSdl);
    setGameFolder(QUARN_STRESS_DIR);
    for (auto _ : state) {
        const CheckedFolder city = checkGameFolder();
        state.PauseTiming();
        if (!city.problems.empty() || city.level->anz == 0)
            state.SkipWithError("the city has problems");
        state.ResumeTiming();
    }
    setGameFolder(".");
}
BENCHMARK(BM_CheckStressCity)->Unit(benchmark::kMillisecond);

void BM_FormCreateStressCity(benchmark::State& state) {
    closeGame();
    const HeadlessHome home;
    for (auto _ : state) {
        HeadlessOptions options;
        options.folder = QUARN_STRESS_DIR;
        options.home = home.parts();
        HeadlessGame game(std::move(options));
        state.PauseTiming();
        if (!game.started()) state.SkipWithError("start-up failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormCreateStressCity)->Unit(benchmark::kMillisecond);

const bool goalAdded = addGoal(RatioGoal{"check stress city / start-up on it", "BM_CheckStressCity",
                                         "BM_FormCreateStressCity", 1.0});

}  // namespace
}  // namespace quarn::bench
