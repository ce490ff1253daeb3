#pragma once
// The game as the benchmarks run it: started on a game folder the way the program
// starts it, ticked headless with a fixed frame time of 1/30 s and without a
// present, and driven round a block of the city by a fixed key script.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/draw_log.h"
#include "form/game_state.h"
#include "shell/headless_game.h"

namespace quarn::bench {

// The game on a folder, started once and kept while the benchmarks use that folder;
// an error report ends the program, as every benchmark input must load and tick
// without one. The game state is global, so opening another folder closes the
// previous game.
HeadlessGame& openGame(const std::string& folder);
void closeGame();

// Laps round a block of the open game's city, starting from the start crossing:
// drive, stop, turn, with the turret turning and the gun firing on the way. Every lap
// starts from the same saved state, so any number of ticks sees the same city.
class Drive {
public:
    static constexpr int32_t kLapTicks = 440;

    static constexpr double kFrameSeconds = 1.0 / 30.0;

    // Runs one tick standing at the start crossing and saves the state after it.
    explicit Drive(HeadlessGame& run);
    void tick();

private:
    void restoreStart() const;

    HeadlessGame& run_;
    std::unique_ptr<const GameState> start_;  // the whole game state after the first tick
    int32_t lapTick_ = 0;
};

// One lap of the drive, counted: the surface pixels a tick writes on average (frame
// clear, image draws, readout boxes), and the stretch-draws of every
// kStretchSampleEvery-th tick with the items as they were drawn.
struct DriveSurvey {
    static constexpr int32_t kStretchSampleEvery = 20;

    double pixelWritesPerTick = 0;
    std::vector<StretchCall> stretches;
};

// Opens the game on the folder and surveys a lap, once while that game stays open;
// the items of the stretch-draws belong to that game.
const DriveSurvey& driveSurvey(const std::string& folder);

}  // namespace quarn::bench
