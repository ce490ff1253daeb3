/*
 * Keeps one headless game open for the benchmarks and drives it round a fixed lap. openGame starts
 * or reuses the game, Drive replays a key script tick by tick from a saved start, and driveSurvey
 * runs one lap with a draw log open and keeps the result. The game, its folder and its survey are
 * file-level state that closeGame clears together. A reference from openGame, or a Drive built on
 * one, must not be used after that.
 */
#include "bench/game_session.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "homes/sdl/headless_home.h"
#include "level/level_tables.h"
#include "shell/readout.h"

namespace quarn::bench {
namespace {

std::unique_ptr<HeadlessGame> openGameRun;
std::string openFolder;
std::optional<DriveSurvey> openSurvey;

const HeadlessHome& headlessHome() {
    static const HeadlessHome home;
    return home;
}

// Drive::tick goes through the whole table, so entries may share a tick and are sent in table
// order: tick 216 releases VK_LEFT, then presses VK_UP.
struct DriveKey {
    int32_t tick;  // 1 .. Drive::kLapTicks
    bool down;
    uint16_t key;
};

// Up the street to the next crossing, then left, down and right round the block
// back to the start, stopping to turn at every corner; the gun fires all the way.
constexpr std::array kLap{
    DriveKey{1, true, VK_UP},     DriveKey{1, true, VK_S},       DriveKey{64, false, VK_UP},
    DriveKey{92, true, VK_LEFT},  DriveKey{108, false, VK_LEFT}, DriveKey{108, true, VK_UP},
    DriveKey{120, true, VK_A},    DriveKey{130, false, VK_A},    DriveKey{172, false, VK_UP},
    DriveKey{200, true, VK_LEFT}, DriveKey{216, false, VK_LEFT}, DriveKey{216, true, VK_UP},
    DriveKey{280, false, VK_UP},  DriveKey{308, true, VK_LEFT},  DriveKey{324, false, VK_LEFT},
    DriveKey{324, true, VK_UP},   DriveKey{340, true, VK_D},     DriveKey{350, false, VK_D},
    DriveKey{388, false, VK_UP},  DriveKey{416, true, VK_LEFT},  DriveKey{432, false, VK_LEFT},
    DriveKey{436, false, VK_S},
};

// The surface pixels of the frame clear (colour fill, then the ground rectangle)
// and of the readout's text boxes, which the image-draw log does not see.
int64_t clearAndReadoutPixels() {
    int64_t pixels = 2 * clippedArea(0, 0, kSurfaceWidth, kSurfaceHeight);
    const TCanvas& canvas = MainForm->DXDraw.Surface.Canvas();
    int32_t y = 0;
    for (const std::string& text : readoutTexts()) {
        int32_t width = 0, height = 0;
        canvas.textExtent(text, width, height);
        pixels += clippedArea(0, y, width, int64_t{y} + height);
        // Rows are 15 pixels apart whatever height textExtent gives, so taller boxes overlap and
        // the shared pixels count once for each box.
        y += 15;
    }
    return pixels;
}

void reportAndAbort(const std::string& line) {
    std::fprintf(stderr, "quarn-bench: the game reported: %s\n", line.c_str());
    std::abort();
}

}  // namespace

HeadlessGame& openGame(const std::string& folder) {
    if (openGameRun && folder == openFolder) return *openGameRun;
    // The old game has to be gone before the new one is constructed, because both would work on
    // the same global state.
    closeGame();
    HeadlessOptions options;
    options.folder = folder;
    options.home = headlessHome().parts();
    options.home.showReport = reportAndAbort;
    openGameRun = std::make_unique<HeadlessGame>(std::move(options));
    openFolder = folder;
    return *openGameRun;
}

void closeGame() {
    // The survey points to items of the game, so it goes first.
    openSurvey.reset();
    openGameRun.reset();
    openFolder.clear();
}

Drive::Drive(HeadlessGame& game) : game_(game) {
    // The moving state as start-up leaves it, whatever ran on this game before.
    game_.restartLevel();
    game_.tick(kFrameSeconds);
    start_ = {scrollX, scrollY,      prevScrollX, prevScrollY,  tank,
              shots,   controlFlags, VisibleList, visibleCount, GF};
}

void Drive::restoreStart() const {
    scrollX = start_.scrollX;
    scrollY = start_.scrollY;
    prevScrollX = start_.prevScrollX;
    prevScrollY = start_.prevScrollY;
    tank = start_.tank;
    shots = start_.shots;
    controlFlags = start_.controlFlags;
    VisibleList = start_.visibleList;
    visibleCount = start_.visibleCount;
    GF = start_.groundColour;
}

void Drive::tick() {
    // The wrap waits for the call after the last tick, so the end of a lap stays visible to the
    // caller. Call 441 sets 0, restores the start and then counts to 1, the first tick of the
    // script.
    if (lapTick_ == kLapTicks) lapTick_ = 0;
    if (lapTick_ == 0) restoreStart();
    ++lapTick_;
    for (const DriveKey& key : kLap) {
        if (key.tick != lapTick_) continue;
        if (key.down)
            game_.keyDown(key.key);
        else
            game_.keyUp(key.key);
    }
    game_.tick(kFrameSeconds);
}

const DriveSurvey& driveSurvey(const std::string& folder) {
    HeadlessGame& game = openGame(folder);
    // Tested only after openGame, which drops the survey when the folder changes.
    if (openSurvey) return *openSurvey;
    DriveSurvey survey;
    // Built before the log opens, so its restart and standing tick are not counted.
    Drive drive(game);
    DrawLog log;
    for (int32_t tick = 1; tick <= Drive::kLapTicks; ++tick) {
        // With a step of 20, ticks 20, 40 and so on to 440 keep their stretches, 22 samples a lap.
        log.keepStretches = tick % DriveSurvey::kStretchSampleEvery == 0;
        const int64_t clearAndReadout = clearAndReadoutPixels();
        {
            const DrawLogScope scope(log);
            drive.tick();
        }
        log.pixelWrites += clearAndReadout;
    }
    survey.pixelWritesPerTick = static_cast<double>(log.pixelWrites) / Drive::kLapTicks;
    survey.stretches = std::move(log.stretches);
    return openSurvey.emplace(std::move(survey));
}

}  // namespace quarn::bench
