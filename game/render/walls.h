#pragma once

#include <array>
#include <cstdint>

#include "form/main_form_components.h"
#include "render/visible_list.h"

namespace quarn {

// Draws the four wall faces (top, left, bottom, right) of visible-list entry k as
// stacks of stretched strips, one slice per 0.01 of scale from base to roof.
void drawWalls(int32_t k);

// Everything drawWalls does for these walls but the drawing: the same float
// conversions and strip lookups in the same order, in the given lists. Raises the
// error a tick raises on them.
void lookUpWalls(const BuildingInView& building, const TMainFormComponents& lists);

// For each face in drawing order (top, left, bottom, right), which of its slices
// that carry a strip the walls take from where the building stands: every n-th, n
// past the last such slice where none, 0 where the face is not drawn or has no
// slices. Raises what working out the stride raises.
using WallStrides = std::array<int32_t, 4>;
WallStrides wallStrides(const BuildingInView& building);

}  // namespace quarn
