#pragma once
// The game as the benchmarks run it: started on a game folder the way the program
// starts it, ticked headless with a fixed frame time of 1/30 s and without the
// present, and driven round a block of the city by a fixed key script.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/draw_log.h"
#include "render/visible_list.h"
#include "shell/control_flags.h"
#include "shell/main_form.h"
#include "shell/tick.h"
#include "tank/tank_state.h"

namespace quarn::bench {

// Counters for the frame clock and an error report that ends the program: every
// benchmark input must load and tick without an error.
void prepareHeadless();

// The game on a folder, started once and kept while the benchmarks use that folder.
// The game state is global, so opening another folder closes the previous game.
TMainForm& openGame(const std::string& folder);
void closeGame();

// All fourteen steps, the frame time fixed at 1/30 s and the present left out.
const TickSteps& benchTickSteps();

// Laps round a block of the open game's city, starting from the start crossing:
// drive, stop, turn, with the turret turning and the gun firing on the way. Every lap
// starts from the same saved state, so any number of ticks sees the same city.
class Drive {
public:
    static constexpr int32_t kLapTicks = 440;

    // Runs one tick standing at the start crossing and saves the state after it.
    Drive();
    void tick();

private:
    // Everything a tick carries over to the next one.
    struct SavedState {
        float scrollX, scrollY, prevScrollX, prevScrollY;
        TankState tank;
        ShotTable shots;
        ControlFlags controlFlags;
        VisibleEntries visibleList;
        int32_t visibleCount;
        int32_t groundColour;
    };

    void restoreStart() const;

    SavedState start_{};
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
