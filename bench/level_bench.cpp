// Start-up loading: a level at full capacity and the whole image catalogue.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game_session.h"
#include "core/picture_load.h"
#include "form/main_form_components.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "level/asset_catalogue.h"
#include "level/level_tables.h"
#include "level/load_level.h"
#include "tests/level/one_pixel_bmp.h"
#include "tests/support/temp_game_folder.h"

namespace quarn::bench {
namespace {

std::string fullCapacityLevel() {
    std::string text = "[Allg]\r\nGF=clGreen\r\nanz=" + std::to_string(kMaxBuildings) +
                       "\r\nfnz=" + std::to_string(kMaxFloorTiles) + "\r\n[Untergrund]\r\n";
    for (int32_t n = 1; n <= kMaxFloorTiles; ++n) {
        const std::string number = std::to_string(n);
        text += "xF" + number + "=" + std::to_string(n * 64 % 50000 - 25000) + "\r\n";
        text += "yF" + number + "=" + std::to_string(n * 128 % 50000 - 25000) + "\r\n";
        text += "tF" + number + "=" + std::to_string(n % 2) + "\r\n";
    }
    text += "[City]\r\n";
    for (int32_t n = 1; n <= kMaxBuildings; ++n) {
        const std::string number = std::to_string(n);
        const auto line = [&](const char* key, const std::string& value) {
            text += key + number + "=" + value + "\r\n";
        };
        line("xu", std::to_string(n * 97 % 40000 - 20000));
        line("yu", std::to_string(n * 89 % 40000 - 20000));
        line("hu", "120");
        line("bu", "160");
        line("tu", "1.4");
        line("au", n % 3 == 0 ? "1" : "1.1");
        for (const char* key : {"tlu", "tou", "tru", "tuu", "blu"})
            line(key, std::to_string(n % 7));
        line("bou", n % 5 == 0 ? "666" : std::to_string(n % 5));
        for (const char* key : {"bru", "buu"}) line(key, std::to_string(n % 5));
        line("du", n % 4 == 0 ? "clBlack" : std::to_string(n % 3));
    }
    return text;
}

void BM_LoadFullCapacityLevel(benchmark::State& state) {
    closeGame();
    const testing::TempGameFolder folder;
    const std::string text = fullCapacityLevel();
    folder.writeGameFile("levels\\test.ini", text);
    for (auto _ : state) {
        loadLevel();
        benchmark::DoNotOptimize(BuildingTable.du[kMaxBuildings]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    resetLevelTables();
}
BENCHMARK(BM_LoadFullCapacityLevel)->Unit(benchmark::kMillisecond);

void BM_LoadAllImages(benchmark::State& state) {
    closeGame();
    const testing::TempGameFolder folder;
    const auto& catalogue = imageCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        folder.writeGameFile(
            catalogue[i].gamePath,
            testing::onePixelBmp(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 0));
    installPictureDecoder(decodeBmpWithSdl);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TMainFormComponents>();
        MainForm = form.get();
        state.ResumeTiming();
        loadImages();
        state.PauseTiming();
        MainForm = nullptr;
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(catalogue.size()));
}
BENCHMARK(BM_LoadAllImages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarn::bench
