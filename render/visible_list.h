#pragma once
// The buildings near the view, copied from the building table at the end of every
// tick and sorted nearest first, into game.VisibleList (form/game_state.h); the next
// tick draws them far to near.

#include "form/visible_entries.h"

namespace quarn {

// dist of every building with bu != 0.
void updateBuildingDistances();
// Buildings whose unscaled footprint overlaps the 320 window, in table order.
void rebuildVisibleList();
// Stable bubble sort by dist, nearest first.
void sortVisibleList();

}  // namespace quarn
