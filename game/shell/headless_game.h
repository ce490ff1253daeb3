#pragma once
// The game without a window, as the simulator, the soak run, the benchmarks, the
// fuzzers and the tests run it: the game's own start-up on a game folder, counters
// that never move for the frame clock, and a frame time chosen for every tick, so
// that a run with the same keys is the same run every time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/game_path.h"
#include "core/home_parts.h"
#include "form/game_state.h"
#include "shell/main_form.h"

namespace quarn {

// One tick of the game's own steps, the frame clock giving this frame time instead
// of reading its counters; for runs that must be the same run every time.
void runTickWithFrameSeconds(double frameSeconds);

// Puts the tank at a world offset (scrollX, scrollY), as if it had driven there:
// the collision step's saved offset is the same.
void placeTankAtOffset(float offsetX, float offsetY);

struct HeadlessOptions {
    GameFolder folder = std::string(".");  // the game folder, holding levels and gfx
    HomeParts home;                        // picture decoder, readout font, report and present
    // Fills the image lists in place of the folder's image files, which are
    // otherwise read through the home's picture decoder.
    std::function<void(TMainForm&)> fillImageLists;
};

class HeadlessGame {
public:
    // Starts the game as every home does, with counters that never move for the
    // clocks, and makes it the active application.
    explicit HeadlessGame(HeadlessOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Whether FormCreate went through (the frame timer is enabled).
    bool started() const { return form_->DXTimer.Enabled; }
    TMainForm& form() { return *form_; }

    void keyDown(uint16_t key) { form_->FormKeyDown(key); }
    void keyUp(uint16_t key) { form_->FormKeyUp(key); }

    // One tick of the game's own steps, the frame clock giving this frame time.
    void tick(double frameSeconds);

    // Puts the whole game state back to what start-up left, by copying it: the
    // level, the tank, shots, keys, building list and clock. The form and its
    // pictures stay as they are.
    void restart();

private:
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<const GameState> started_;  // the game state after start-up
};

}  // namespace quarn
