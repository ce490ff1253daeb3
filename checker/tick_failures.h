#pragma once
// What the game's ticks raise on one building: the renderer's own walls and roof,
// run without drawing from places the building can be seen from.

#include <cstdint>
#include <string>
#include <vector>

#include "form/level_tables.h"
#include "form/main_form_components.h"

namespace quarn {

enum class DrawnPart { Walls, Roof };

// One error a tick raises on the building, from some of the places tried.
struct TickFailure {
    DrawnPart part;
    std::string message;  // the error's text as the game raises it
    int32_t places = 0;   // at how many of the places tried the tick meets it
};

struct BuildingTicks {
    // The places tried from which the building is in the view window, and so drawn.
    int32_t places = 0;
    // Of them, the places where the walls raise nothing and the roof is reached.
    int32_t roofReached = 0;
    std::vector<TickFailure> failures;  // in the order met
};

// Building n of the table, drawn with the given image lists. The places tried are the
// tank's start and spots spread over, and at the edges of, the stretch of scroll
// over which the building stays listed; a building that can fail from nowhere (its
// pictures in their lists, its scales and footprint well inside the float limits)
// is not walked at all.
BuildingTicks buildingTicks(const Buildings& b, int32_t n, const TMainFormComponents& lists);

}  // namespace quarn
