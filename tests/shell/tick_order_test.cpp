#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "core/virtual_key_codes.h"
#include "form/game_state.h"
#include "form/tank_pictures.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "shell/application.h"
#include "shell/headless_game.h"
#include "shell/main_form.h"
#include "shell/paint_watch.h"
#include "shell/tick.h"

namespace quarn {
namespace {

// ---- the tick's frame: steps of our own, known only by their place in TickSteps

constexpr std::size_t kStepCount = sizeof(TickSteps) / sizeof(TickStep);

std::vector<std::size_t> stepsRun;
std::size_t failingStep = kStepCount;  // none

template <std::size_t Place>
void placedStep() {
    stepsRun.push_back(Place);
    if (Place == failingStep) throw GameError("Der Index der Liste überschreitet das Maximum (7)");
}

template <std::size_t... Places>
TickSteps placedSteps(std::index_sequence<Places...>) {
    return TickSteps{placedStep<Places>...};
}

std::vector<std::size_t> firstPlaces(std::size_t count) {
    std::vector<std::size_t> places(count);
    for (std::size_t place = 0; place < count; ++place) places[place] = place;
    return places;
}

class TickFrame : public ::testing::Test {
protected:
    void SetUp() override {
        stepsRun.clear();
        failingStep = kStepCount;
        Application.showReport = [this](const std::string& line) { reports.push_back(line); };
    }
    void TearDown() override { Application = TApplication{}; }
    const TickSteps steps = placedSteps(std::make_index_sequence<kStepCount>{});
    std::vector<std::string> reports;
};

TEST_F(TickFrame, RunsEveryStepOnceInTheOrderTheStepsAreListed) {
    runTick(steps);
    EXPECT_EQ(stepsRun, firstPlaces(kStepCount));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TickFrame, AnErrorEndsTheTickAtItsStepAndIsReportedWithAFullStop) {
    for (const std::size_t failing : {std::size_t{0}, std::size_t{6}, kStepCount - 1}) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        stepsRun.clear();
        reports.clear();
        failingStep = failing;
        runTick(steps);
        EXPECT_EQ(stepsRun, firstPlaces(failing + 1));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], "Der Index der Liste überschreitet das Maximum (7).");

        // The next tick runs again from the start and meets the same error again.
        stepsRun.clear();
        runTick(steps);
        EXPECT_EQ(stepsRun, firstPlaces(failing + 1));
        EXPECT_EQ(reports.size(), 2u);
    }
}

// ---- the game's own tick, seen from outside: what it paints, and the state the
// frame shows

// The layers of the picture as the player sees them, the lowest first.
enum class Layer { ground, floor, hull, shot, turret, building, readout };
constexpr std::array kLayerNames{"ground", "floor",    "hull",   "shot",
                                 "turret", "building", "readout"};

void PrintTo(Layer layer, std::ostream* out) {
    *out << kLayerNames[static_cast<std::size_t>(layer)];
}

bool inList(const TDXImageList& list, const TPictureCollectionItem* item) {
    for (int32_t index = 0; index < list.Count(); ++index)
        if (&list.Items(index) == item) return true;
    return false;
}

Layer layerOf(const TMainForm& form, const testing::Paint& paint) {
    if (!paint.item) return paint.text.empty() ? Layer::ground : Layer::readout;
    if (inList(form.so, paint.item)) return Layer::floor;
    if (paint.item == &form.ImageList.Items(kTurretImage)) return Layer::turret;
    if (paint.item == &form.ImageList.Items(kShotImage)) return Layer::shot;
    if (inList(form.ImageList, paint.item)) return Layer::hull;
    return Layer::building;  // a wall strip or a roof
}

// What the game state holds at a moment of the tick: where the world is, the offset
// the collision step saved, and the buildings the next frame draws.
struct Moment {
    float scrollX = 0;
    float scrollY = 0;
    float savedX = 0;
    float savedY = 0;
    int32_t visibleCount = 0;
    VisibleEntries visible;

    static Moment now() {
        return {game.scrollX,     game.scrollY,      game.prevScrollX,
                game.prevScrollY, game.visibleCount, game.VisibleList};
    }
    bool sameOffset(const Moment& other) const {
        return scrollX == other.scrollX && scrollY == other.scrollY;
    }
    bool sameList(const Moment& other) const {
        return visibleCount == other.visibleCount &&
               std::memcmp(&visible, &other.visible, sizeof visible) == 0;
    }
};

// One tick as the home and the surface see it.
struct SeenTick {
    Moment start;
    std::vector<Layer> layers;         // of every paint, in order
    std::vector<Moment> paintMoments;  // the state at each paint
    std::vector<Moment> shown;         // the state at each frame shown
    Moment end;
};

std::string layerList(const std::vector<Layer>& layers) {
    std::string text;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (i == 0 || layers[i] != layers[i - 1])
            text += std::string(text.empty() ? "" : " ") + kLayerNames[static_cast<int>(layers[i])];
    return text;
}

// The demo city, driven forward with the fire key held: the world moves, shots fly
// and buildings come and go.
TEST(GameTick, PaintsTheFrameLayerByLayerThenMovesShowsAndPreparesTheNext) {
    std::vector<std::string> reports;
    SeenTick* seeing = nullptr;
    HeadlessOptions options;
    options.folder = QUARN_GAME_DIR;
    options.home.decodePicture = decodeBmpWithSdl;
    options.home.showReport = [&reports](const std::string& line) { reports.push_back(line); };
    options.home.present = [&seeing](const BackSurface&) {
        if (seeing) seeing->shown.push_back(Moment::now());
    };
    HeadlessGame headless(std::move(options));
    ASSERT_TRUE(headless.started()) << (reports.empty() ? "" : reports.front());
    const TMainForm& form = headless.form();
    const testing::PaintWatch watch([&](const testing::Paint& paint) {
        if (!seeing) return;
        seeing->layers.push_back(layerOf(form, paint));
        seeing->paintMoments.push_back(Moment::now());
    });

    headless.keyDown(VK_UP);
    headless.keyDown(VK_S);
    std::array<int, kLayerNames.size()> ticksWithLayer{};
    int movingTicks = 0;
    const int kTicks = 120;
    for (int tick = 1; tick <= kTicks; ++tick) {
        SeenTick seen;
        seen.start = Moment::now();
        seeing = &seen;
        headless.tick(1.0 / 30);
        seeing = nullptr;
        seen.end = Moment::now();
        SCOPED_TRACE("tick " + std::to_string(tick) + ", painted: " + layerList(seen.layers));

        // Each layer is painted over the ones below it, never under them.
        for (std::size_t i = 1; i < seen.layers.size(); ++i)
            ASSERT_LE(seen.layers[i - 1], seen.layers[i]) << "paint " << i;
        for (std::size_t layer = 0; layer < kLayerNames.size(); ++layer)
            if (std::find(seen.layers.begin(), seen.layers.end(), static_cast<Layer>(layer)) !=
                seen.layers.end())
                ++ticksWithLayer[layer];
        // The whole frame shows the state the previous tick left: the world where it
        // was, the buildings listed for it.
        for (const Moment& painted : seen.paintMoments) {
            ASSERT_TRUE(painted.sameOffset(seen.start));
            ASSERT_TRUE(painted.sameList(seen.start));
        }
        // The frame is shown once, after every paint, with the tank already moved but
        // neither the collision's offset saved nor the next frame's buildings listed.
        ASSERT_EQ(seen.shown.size(), 1u);
        const Moment& shown = seen.shown.front();
        EXPECT_EQ(shown.savedX, seen.start.savedX);
        EXPECT_EQ(shown.savedY, seen.start.savedY);
        EXPECT_TRUE(shown.sameList(seen.start));
        // Then the collision step saves the offset the tick ends with, and the list is
        // made for it, nearest first.
        EXPECT_EQ(seen.end.savedX, seen.end.scrollX);
        EXPECT_EQ(seen.end.savedY, seen.end.scrollY);
        for (int32_t entry = 2; entry <= seen.end.visibleCount; ++entry)
            EXPECT_LE(seen.end.visible.dist[entry - 1], seen.end.visible.dist[entry]) << entry;
        if (!shown.sameOffset(seen.start)) {
            ++movingTicks;
            if (seen.end.visibleCount > 0) {
                EXPECT_FALSE(seen.end.sameList(shown))
                    << "the list was not made for the new offset";
            }
        }
    }
    // The run saw the tank move and every layer painted.
    EXPECT_GT(movingTicks, kTicks / 2);
    for (std::size_t layer = 0; layer < kLayerNames.size(); ++layer)
        EXPECT_GT(ticksWithLayer[layer], 0) << "no tick painted a " << kLayerNames[layer];
    EXPECT_TRUE(reports.empty()) << reports.front();
    Application = TApplication{};
}

}  // namespace
}  // namespace quarn
