#pragma once
// The buildings near the view, copied from the building table at the end of every
// tick and sorted nearest first, into game.VisibleList (form/game_state.h); the next
// tick draws them far to near.

#include <cstdint>

#include "form/view_centre.h"
#include "form/visible_entries.h"

namespace quarn {

// One building as the draw loop sees it: its footprint's corner (xu, yu) in view
// coordinates, moved by the unrounded scroll, and the fields its walls and roof read.
struct BuildingInView {
    double x, y;
    int32_t bu, hu;
    float tu, au;
    int32_t tou, bou, du;
};

// Visible-list entry k at the current scroll.
BuildingInView visibleEntryInView(int32_t k);

// The view window, as tall as it is wide, decides which buildings are listed; the
// scales play no part. Along either axis, a footprint of this extent overlaps it while
// its corner, in view coordinates, lies strictly between low and high (up to the
// rounding of the corner's sum with the extent, which footprintInViewWindow decides).
struct ListedCornerRange {
    double low;
    double high;
};
constexpr ListedCornerRange listedCornerRange(int32_t extent) {
    return {-double{kViewCentreX} - extent, double{kViewCentreX}};
}

// Whether a footprint with its corner at (x, y) in view coordinates overlaps the view
// window.
bool footprintInViewWindow(double x, double y, int32_t bu, int32_t hu);

// dist of every building with bu != 0.
void updateBuildingDistances();
// Buildings whose unscaled footprint overlaps the 320 window, in table order.
void rebuildVisibleList();
// Stable bubble sort by dist, nearest first.
void sortVisibleList();

}  // namespace quarn
