#pragma once
// Everything the game keeps from one tick to the next is in one value, `game`: the
// level, the trig tables, the tank with its shots and saved offset, the buildings the
// next tick draws, the held keys and the frame clock. The fields keep the game's
// names (game.scrollX, game.VisibleList, game.level.GF, ...). It is module-level, as the
// game's state has always been: one instance, zero at program start, filled by
// start-up and changed by the ticks. Each rule's steps live in its own layer; only
// the data is here, so that every layer sees it.
//
// A new piece of state is a field here, and nowhere else: resetGame() makes a fresh
// value, and a copy of `game` saves and restores the whole of it (the benchmarks'
// laps, the tick fuzzer's inputs). tests/layout/mutable_globals.sh fails on any
// other mutable global of the game's libraries.
//
// What start-up loads and the ticks only read is kept apart, where it was loaded:
// the pictures are in the main form's image lists (form/main_form_components.h),
// which start-up fills and a restart keeps; the level and the trig tables are here,
// as the ticks change the buildings' dist and the ground colour. The start-up
// configuration a home installs (game folder, picture decoder, counters, decimal
// separator) is not game state either: it says where and how the game runs.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "form/level.h"
#include "form/tank_state.h"
#include "form/trig_table.h"
#include "form/visible_entries.h"

namespace quarn {

struct GameState {
    // Written by start-up, except each building's dist and the ground colour.
    Level level;

    TrigTable cosTable{};
    TrigTable sinTable{};

    // World point (x, y) has view coordinates (x + scrollX, y + scrollY); the view
    // centre, screen (320, 240), is the view origin. The tank stands at (-scrollX,
    // -scrollY).
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    TankState tank;
    ShotTable shots;
    // The world offset at the end of the previous tick's collision step.
    float prevScrollX = 0.0f;
    float prevScrollY = 0.0f;

    // The buildings near the view, nearest first, entries 1..visibleCount.
    VisibleEntries VisibleList;
    int32_t visibleCount = 0;

    ControlFlags controlFlags;
    FrameClock frameClock;
};

// Saved and restored by plain copies.
static_assert(std::is_trivially_copyable_v<GameState>);

// Over a megabyte: never a temporary on the stack (the browser's stack is 64 KB).
inline GameState game;

// The game state as at program start, made in place.
inline void resetGame() {
    std::destroy_at(&game);
    std::construct_at(&game);
}

}  // namespace quarn
