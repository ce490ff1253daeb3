#pragma once
// The game started on a level text of its own and ticked with a fixed frame time:
// the real level reader and the real tick, but one-pixel pictures in every image
// list instead of files, so that each item shows as its own colour.

#include <cctype>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "level/load_level.h"
#include "platform_io/temp_game_folder.h"
#include "shell/control_flags.h"
#include "shell/frame_clock.h"
#include "shell/headless_game.h"
#include "shell/tick.h"
#include "support/game_fixture.h"
#include "tank/tank_state.h"

namespace quarn::testing {

// The fields of one building as level text; the texture sets the walls do not
// read are 0.
struct BuildingText {
    std::string xu = "-50", yu = "-150", hu = "100", bu = "100";
    std::string tu = "1.5", au = "1";
    std::string tou = "0", bou = "0", du = "0";
};

struct FloorTileText {
    std::string xF = "-100", yF = "-100", tF = "0";
};

inline std::string levelText(const std::vector<BuildingText>& buildings,
                             const std::vector<FloorTileText>& tiles = {}) {
    std::string text = "[Allg]\nGF=clGreen\nanz=" + std::to_string(buildings.size()) +
                       "\nfnz=" + std::to_string(tiles.size()) + "\n[Untergrund]\n";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "xF" + n + "=" + tiles[i].xF + "\nyF" + n + "=" + tiles[i].yF + "\ntF" + n + "=" +
                tiles[i].tF + "\n";
    }
    text += "[City]\n";
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const BuildingText& b = buildings[i];
        const std::string n = std::to_string(i + 1);
        for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"xu", b.xu},
                                         {"yu", b.yu},
                                         {"hu", b.hu},
                                         {"bu", b.bu},
                                         {"tu", b.tu},
                                         {"au", b.au},
                                         {"tou", b.tou},
                                         {"bou", b.bou},
                                         {"du", b.du}})
            text += std::string(key) + n + "=" + value + "\n";
        for (const char* unused : {"tlu", "tru", "tuu", "blu", "bru", "buu"})
            text += std::string(unused) + n + "=0\n";
    }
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

class RunningGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TMainForm& f = form();
        paint(f.ImageList, 0x7000);
        for (TDXImageList* strips : {&f.uo, &f.rl, &f.buo, &f.brl})
            paint(*strips, kFirstStripColour);
        paint(f.dach, kFirstRoofColour);
        paint(f.so, kFirstTileColour);
        Application.showReport = [this](const std::string& line) { reports_.push_back(line); };
    }

    // FormCreate without the image files. Empty when the level loads, otherwise the
    // report that ends start-up.
    std::string start(std::string_view level) {
        folder_.write("levels/test.ini", level);
        startWithoutImageFiles();
        return reports_.empty() ? std::string{} : reports_.front();
    }

    // Runs one tick with the given keys held; the report of the tick, if any.
    std::string tick(const ControlFlags& keys = {}) {
        controlFlags = keys;
        reports_.clear();
        runTick(fixedFrameTimeSteps(1.0 / 30.0));
        return reports_.empty() ? std::string{} : reports_.front();
    }

    // Pixels of the last frame whose colour lies in [first, first + 0x1000).
    int32_t pixelsFrom(Pixel first) {
        int32_t count = 0;
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x)
                count += surface().pixel(x, y) >= first && surface().pixel(x, y) < first + 0x1000;
        return count;
    }

private:
    // The steps of FormCreate after the images; the frame clock is not needed, as
    // every tick has the same frame time.
    void startWithoutImageFiles() {
        try {
            tank.hullFrame = 1;
            loadLevel();
            buildTrigTables();
        } catch (const std::exception& error) {
            Application.ShowException(error.what());
        }
    }

    static void paint(TDXImageList& list, Pixel first) {
        for (int32_t i = 0; i < list.Count(); ++i)
            list.Items(i).picture = solidPicture(1, 1, static_cast<Pixel>(first + (i & 0xFF)));
    }

    TempGameFolder folder_;
    std::vector<std::string> reports_;
};

}  // namespace quarn::testing
