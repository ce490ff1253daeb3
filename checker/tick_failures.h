#pragma once
// What the game's ticks raise on one building: the renderer's own walls and roof,
// run without drawing from every kind of place the building can be seen from.

#include <cstdint>
#include <string>
#include <vector>

#include "form/level.h"
#include "form/main_form_components.h"

namespace quarn {

enum class DrawnPart { Walls, Roof };

// One error a tick raises on the building, from some of the places tried.
struct TickFailure {
    DrawnPart part;
    std::string message;  // the error's text as the game raises it
    int32_t places = 0;   // at how many of the places tried the tick meets it
    // Of them, the places at the very edge of where the building is listed, which
    // the scroll's float rounding may or may not let the tank reach.
    int32_t edgePlaces = 0;
    // Of them, the places where a building on the same footprint, drawn before this
    // one, fails first; hiddenBehind is that building's number.
    int32_t hiddenPlaces = 0;
    int32_t hiddenBehind = 0;
};

struct BuildingTicks {
    // The places tried from which the building is in the view window, and so drawn.
    int32_t places = 0;
    // Of them, the places where the walls raise nothing and the roof is reached.
    int32_t roofReached = 0;
    std::vector<TickFailure> failures;  // in the order met
    // Never drawn: this many earlier buildings on the same footprint fill the list of
    // buildings in view wherever it is in view (0: not crowded out).
    int32_t crowdedOutBy = 0;
    // So many buildings can be in view with it that the list may leave it out from
    // some places: no failure then comes in every tick.
    bool mayBeLeftOut = false;
};

// Building n of the level, drawn with the given image lists. Along each axis the
// places tried are spread over the stretch of scroll over which the building stays
// listed, and include both sides of every place where one of its faces changes the
// slices it takes, so every set of strips the walls can ask for is asked for. A
// building that can fail from nowhere (its pictures in their lists, its scales and
// footprint well inside the float limits) is not walked at all.
BuildingTicks buildingTicks(const Level& level, int32_t n, const TMainFormComponents& lists);

}  // namespace quarn
