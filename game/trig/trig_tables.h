#pragma once
// Sine and cosine scaled by 256 and truncated, 2048 entries for a full turn, kept
// as game.cosTable and game.sinTable (form/game_state.h). An angle a, in 1/256
// turns, is looked up at entry 8*a.

#include "form/trig_table.h"

namespace quarn {

// Fills game.cosTable and game.sinTable.
void buildTrigTables();

}  // namespace quarn
