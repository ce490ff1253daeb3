// Start-up loading: a level at full capacity and the whole image catalogue.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game_session.h"
#include "core/picture_load.h"
#include "form/game_state.h"
#include "form/main_form_components.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "level/asset_catalogue.h"
#include "level/level_keys.h"
#include "level/load_level.h"
#include "tests/level/one_pixel_bmp.h"
#include "tests/support/temp_game_folder.h"

namespace quarn::bench {
namespace {

// One floor tile and one building as the texts of their keys.
struct FloorTileRow {
    std::string xF, yF, tF;
};
struct BuildingRow {
    std::string xu, yu, hu, bu, tu, au, tlu, tou, tru, tuu, blu, bou, bru, buu, du;
};

// Builds the level as profile text with CRLF line ends: the level-wide keys, then the floor tiles,
// then the buildings, both numbered from 1. Section and key names come from the level's own key
// tables, so the text follows a change there.
std::string fullCapacityLevel() {
    std::string text = "[" + std::string(kLevelWideSection) + "]\r\n";
    const auto levelWide = [&](const LevelWideKey& key, const std::string& value) {
        text += std::string(key.name) + "=" + value + "\r\n";
    };
    levelWide(kGroundColourKey, "clGreen");
    levelWide(kBuildingCountKey, std::to_string(kMaxBuildings));
    levelWide(kFloorTileCountKey, std::to_string(kMaxFloorTiles));
    // Works in two stages: entry(n, row) makes a visitor, and the forEach function calls it with
    // each key, which picks its text out of the row. The visitor holds the row by reference and so
    // must not outlive it.
    const auto entry = [&](int32_t n, const auto& row) {
        return [&text, number = std::to_string(n), &row](const auto& key) {
            text += std::string(key.field) + number + "=" + key.column(row) + "\r\n";
        };
    };
    text += "[" + std::string(kFloorTileSection) + "]\r\n";
    for (int32_t n = 1; n <= kMaxFloorTiles; ++n) {
        // The remainder keeps positions from -25000 up to below 25000: tile 781 has xF 49984 -
        // 25000 = 24984, and tile 782 wraps to 48 - 25000 = -24952.
        const FloorTileRow tile{std::to_string(n * 64 % 50000 - 25000),
                                std::to_string(n * 128 % 50000 - 25000), std::to_string(n % 2)};
        forEachFloorTileKey(entry(n, tile));
    }
    text += "[" + std::string(kBuildingSection) + "]\r\n";
    for (int32_t n = 1; n <= kMaxBuildings; ++n) {
        // The different remainders mix the cases. Building 7 gets set 0, groundSet 2, au 1.1 and
        // du 1, while building 60 takes the special au, bou and du values all at once.
        const std::string set = std::to_string(n % 7), groundSet = std::to_string(n % 5);
        const BuildingRow building{
            .xu = std::to_string(n * 97 % 40000 - 20000),
            .yu = std::to_string(n * 89 % 40000 - 20000),
            .hu = "120",
            .bu = "160",
            .tu = "1.4",
            .au = n % 3 == 0 ? "1" : "1.1",
            .tlu = set,
            .tou = set,
            .tru = set,
            .tuu = set,
            .blu = set,
            .bou = n % 5 == 0 ? "666" : groundSet,
            .bru = groundSet,
            .buu = groundSet,
            .du = n % 4 == 0 ? "clBlack" : std::to_string(n % 3),
        };
        forEachBuildingKey(entry(n, building));
    }
    return text;
}

void BM_LoadFullCapacityLevel(benchmark::State& state) {
    // loadLevel writes to the global game state, so a game left open by another benchmark is
    // closed first.
    closeGame();
    const testing::TempGameFolder folder;
    const std::string text = fullCapacityLevel();
    folder.writeGameFile(std::string(kLevelGamePath), text);
    for (auto _ : state) {
        loadLevel();
        // Entries are numbered from 1, so this index is the last building of the text.
        benchmark::DoNotOptimize(game.level.BuildingTable.du[kMaxBuildings]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    resetGame();
}
BENCHMARK(BM_LoadFullCapacityLevel)->Unit(benchmark::kMillisecond);

void BM_LoadAllImages(benchmark::State& state) {
    closeGame();
    const testing::TempGameFolder folder;
    const auto& catalogue = imageCatalogue();
    // The first colour value wraps at 256, but the halved index keeps the pictures distinct:
    // picture 44 gets 44 and 22, picture 300 gets 44 and 150.
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        folder.writeGameFile(
            catalogue[i].gamePath,
            testing::onePixelBmp(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 0));
    installPictureDecoder(decodeBmpWithSdl);
    for (auto _ : state) {
        // Each iteration loads into a fresh form, and creating and freeing it stays outside the
        // measured time.
        state.PauseTiming();
        auto form = std::make_unique<TMainFormComponents>();
        MainForm = form.get();
        state.ResumeTiming();
        loadImages();
        state.PauseTiming();
        // Cleared before the form is freed, so that the global pointer does not dangle.
        MainForm = nullptr;
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(catalogue.size()));
}
BENCHMARK(BM_LoadAllImages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarn::bench
