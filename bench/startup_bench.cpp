// Start-up on the bundled game folder: the main form created and FormCreate run,
// loading the 470 images and the demo city.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_session.h"
#include "level/level_tables.h"
#include "shell/platform/game_path.h"

namespace quarn::bench {
namespace {

void BM_FormCreateBundledFolder(benchmark::State& state) {
    closeGame();
    prepareHeadless();
    setGameFolder(QUARN_GAME_DIR);
    for (auto _ : state) {
        std::unique_ptr<TMainForm> form = createMainForm();
        state.PauseTiming();
        benchmark::DoNotOptimize(form->DXTimer.Enabled);
        form.reset();
        MainForm = nullptr;
        resetLevelTables();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormCreateBundledFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarn::bench
