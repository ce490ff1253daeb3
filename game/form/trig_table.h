#pragma once
// A trig table: sine or cosine scaled by 256 and truncated, 2048 entries for a full
// turn. An angle a, in 1/256 turns, is looked up at entry 8*a. The two tables are in
// the game state (form/game_state.h); trig/trig_tables.h fills them.

#include <array>
#include <cstdint>

namespace quarn {

inline constexpr int32_t kTrigEntries = 2048;

using TrigTable = std::array<int32_t, kTrigEntries>;

}  // namespace quarn
