// Start-up on the bundled game folder: the main form created and FormCreate run,
// loading the 470 images and the demo city.

#include <benchmark/benchmark.h>

#include "bench/game_session.h"
#include "homes/sdl/headless_home.h"
#include "shell/headless_game.h"

namespace quarn::bench {
namespace {

void BM_FormCreateBundledFolder(benchmark::State& state) {
    closeGame();
    const HeadlessHome home;
    for (auto _ : state) {
        HeadlessOptions options;
        options.folder = QUARN_GAME_DIR;
        options.home = home.parts();
        HeadlessGame game(std::move(options));
        state.PauseTiming();
        if (!game.started()) state.SkipWithError("start-up failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormCreateBundledFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarn::bench
