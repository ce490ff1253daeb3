#pragma once
// Where a building's draws stay clear of the float and 32-bit limits from every place
// it is listed at: then only a picture number can make its walls or roof fail.

#include <cstdint>

namespace quarn {

// Scales finite and small enough, and close enough together, that no slice count or
// slice scale the walls form can leave the integer range.
bool scalesWithinDrawLimits(float tu, float au);

// The scales as above, and a footprint small enough that every screen coordinate the
// walls and roof form, wherever the building is listed, stays far inside the 32-bit
// range. A slice's depth on the screen is then either 0 or at least one step of a
// float near the view centre, so no stride overflows.
bool buildingWithinDrawLimits(float tu, float au, int32_t bu, int32_t hu);

}  // namespace quarn
