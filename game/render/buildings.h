#pragma once

#include <cstdint>

#include "form/main_form_components.h"
#include "render/visible_list.h"

namespace quarn {

// The visible list from its last entry to its first: four wall faces, then the roof.
void drawBuildings();

// The roof of visible-list entry k: dach item du stretched over the footprint at
// the roof scale, unless the roof lies wholly off the screen.
void drawRoof(int32_t k);

// Everything drawRoof does for this roof but the drawing: the same tests, float
// conversions and picture lookup in the given list. Raises the error a tick raises
// on it.
void lookUpRoof(const BuildingInView& building, const TDXImageList& dach);

}  // namespace quarn
