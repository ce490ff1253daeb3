#pragma once
// The game started on a level text of its own and ticked with a fixed frame time:
// the real level reader and the real tick, but one-pixel pictures in every image
// list instead of files, so that each item shows as its own colour.

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/control_flags.h"
#include "form/game_state.h"
#include "level/level_keys.h"
#include "shell/headless_game.h"
#include "support/game_fixture.h"
#include "support/temp_game_folder.h"

namespace quarn::testing {

// The fields of one building as level text; the texture sets the walls do not
// read are 0.
struct BuildingText {
    std::string xu = "-50", yu = "-150", hu = "100", bu = "100";
    std::string tu = "1.5", au = "1";
    std::string tou = "0", bou = "0", du = "0";
    std::string tlu = "0", tru = "0", tuu = "0", blu = "0", bru = "0", buu = "0";
};

struct FloorTileText {
    std::string xF = "-100", yF = "-100", tF = "0";
};

inline std::string levelText(const std::vector<BuildingText>& buildings,
                             const std::vector<FloorTileText>& tiles = {}) {
    std::string text = "[" + std::string(kLevelWideSection) + "]\n";
    const auto levelWide = [&](const LevelWideKey& key, const std::string& value) {
        text += std::string(key.name) + "=" + value + "\n";
    };
    levelWide(kGroundColourKey, "clGreen");
    levelWide(kBuildingCountKey, std::to_string(buildings.size()));
    levelWide(kFloorTileCountKey, std::to_string(tiles.size()));
    const auto entry = [&](std::size_t i, const auto& row) {
        return [&text, n = std::to_string(i + 1), &row](const auto& key) {
            text += std::string(key.field) + n + "=" + key.column(row) + "\n";
        };
    };
    text += "[" + std::string(kFloorTileSection) + "]\n";
    for (std::size_t i = 0; i < tiles.size(); ++i) forEachFloorTileKey(entry(i, tiles[i]));
    text += "[" + std::string(kBuildingSection) + "]\n";
    for (std::size_t i = 0; i < buildings.size(); ++i) forEachBuildingKey(entry(i, buildings[i]));
    return text;
}

// A parameterised test's name from the case's name: its letters and digits.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& testInfo) {
    std::string name;
    for (const char* c = testInfo.param.name; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// Colours of the pictures, one range per list.
inline constexpr Pixel kFirstStripColour = 0x1000;  // uo, rl, buo, brl
inline constexpr Pixel kFirstRoofColour = 0x5000;
inline constexpr Pixel kFirstTileColour = 0x6000;

class RunningGame : public ::testing::Test {
protected:
    void TearDown() override { game_.reset(); }

    // FormCreate on the level text, with one-pixel pictures instead of image files.
    // Empty when the level loads, otherwise the report that ends start-up.
    std::string start(std::string_view level) {
        folder_.write("levels/test.ini", level);
        HeadlessOptions options;
        options.folder = folder_.game().string();
        options.fillImageLists = paintLists;
        options.home.showReport = [this](const std::string& line) { reports_.push_back(line); };
        game_ = std::make_unique<HeadlessGame>(std::move(options));
        return reports_.empty() ? std::string{} : reports_.front();
    }

    // Runs one tick with the given keys held; the report of the tick, if any.
    std::string tick(const ControlFlags& keys = {}) {
        game.controlFlags = keys;
        reports_.clear();
        game_->tick(1.0 / 30.0);
        return reports_.empty() ? std::string{} : reports_.front();
    }

    // The game state back to what start-up left.
    void restart() { game_->restart(); }

    // Pixels of the last frame whose colour lies in [first, first + 0x1000).
    int32_t pixelsFrom(Pixel first) {
        const BackSurface& surface = game_->form().DXDraw.Surface;
        int32_t count = 0;
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x)
                count += surface.pixel(x, y) >= first && surface.pixel(x, y) < first + 0x1000;
        return count;
    }

private:
    static void paintLists(TMainForm& form) {
        paint(form.ImageList, 0x7000);
        for (TDXImageList* strips : {&form.uo, &form.rl, &form.buo, &form.brl})
            paint(*strips, kFirstStripColour);
        paint(form.dach, kFirstRoofColour);
        paint(form.so, kFirstTileColour);
    }

    static void paint(TDXImageList& list, Pixel first) {
        for (int32_t i = 0; i < list.Count(); ++i)
            list.Items(i).picture = solidPicture(1, 1, static_cast<Pixel>(first + (i & 0xFF)));
    }

    TempGameFolder folder_;
    std::vector<std::string> reports_;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace quarn::testing
