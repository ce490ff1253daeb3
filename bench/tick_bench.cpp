// The whole tick along the drive, in the demo city and in the full-capacity city,
// beside its physical floor: as many pixel writes as the tick makes, done as plain
// copies of 640-pixel rows.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/game_session.h"
#include "bench/goals.h"

namespace quarn::bench {
namespace {

void tickAlongDrive(benchmark::State& state, const std::string& folder) {
    // Opened before the loop because the library times only the loop, so the cost of opening the
    // folder stays out of the tick's figure.
    Drive drive(openGame(folder));
    for (auto _ : state) drive.tick();
    // kIsRate divides the count by the measured time: 1000 iterations in 2 seconds show as 500.
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void copyPixelFloor(benchmark::State& state, const std::string& folder) {
    const double pixels = driveSurvey(folder).pixelWritesPerTick;
    // Only whole rows are copied, so the count is rounded to the nearest row: 1000 pixel writes
    // over a width of 640 are 1.56 and give 2 rows.
    const auto rows = static_cast<int64_t>(std::llround(pixels / kSurfaceWidth));
    const std::vector<Pixel> source(kSurfaceWidth * kSurfaceHeight, Pixel{0x7BEF});
    std::vector<Pixel> dest(kSurfaceWidth * kSurfaceHeight);
    constexpr std::size_t kRowBytes = kSurfaceWidth * sizeof(Pixel);
    for (auto _ : state) {
        for (int64_t row = 0; row < rows; ++row) {
            // Past the last row of the surface the copy starts again at the top, so any number of
            // rows stays within both buffers.
            const int64_t offset = row % kSurfaceHeight * kSurfaceWidth;
            std::memcpy(dest.data() + offset, source.data() + offset, kRowBytes);
            // Nothing reads dest, so without this barrier the compiler could drop or merge the
            // copies.
            benchmark::ClobberMemory();
        }
    }
    state.counters["pixels/tick"] = pixels;
}

void BM_TickDemoCity(benchmark::State& state) {
    tickAlongDrive(state, QUARN_GAME_DIR);
}
BENCHMARK(BM_TickDemoCity)->Unit(benchmark::kMicrosecond);

void BM_PixelFloorDemoCity(benchmark::State& state) {
    copyPixelFloor(state, QUARN_GAME_DIR);
}
BENCHMARK(BM_PixelFloorDemoCity)->Unit(benchmark::kMicrosecond);

void BM_TickStressCity(benchmark::State& state) {
    tickAlongDrive(state, QUARN_STRESS_DIR);
}
BENCHMARK(BM_TickStressCity)->Unit(benchmark::kMicrosecond);

void BM_PixelFloorStressCity(benchmark::State& state) {
    copyPixelFloor(state, QUARN_STRESS_DIR);
}
BENCHMARK(BM_PixelFloorStressCity)->Unit(benchmark::kMicrosecond);

// The && chain stops at the first goal that addGoal turns down. The goals name their benchmarks by
// string, so a renamed BM_ function needs its string changed here too.
const bool goalsAdded = addGoal(RateGoal{"tick, demo city", "BM_TickDemoCity", 500}) &&
                        addGoal(RateGoal{"tick, full-capacity city", "BM_TickStressCity", 150}) &&
                        addGoal(RatioGoal{"tick / pixel floor, demo city", "BM_TickDemoCity",
                                          "BM_PixelFloorDemoCity", 3}) &&
                        addGoal(RatioGoal{"tick / pixel floor, full-capacity city",
                                          "BM_TickStressCity", "BM_PixelFloorStressCity", 0});

}  // namespace
}  // namespace quarn::bench
