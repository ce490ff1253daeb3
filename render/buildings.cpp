#include "render/buildings.h"

#include "core/checked_math.h"
#include "form/main_form_components.h"
#include "form/view_centre.h"
#include "render/visible_list.h"
#include "render/walls.h"
#include "tank/tank_state.h"

namespace quarn {

void drawBuildings() {
    // Farthest first, so nearer buildings cover farther ones.
    for (int32_t k = visibleCount; k >= 1; --k) {
        if (VisibleList.bu[k] == 0) continue;
        drawWalls(k);
        drawRoof(k);
    }
}

void drawRoof(int32_t k) {
    const VisibleEntries& v = VisibleList;
    const double x0 = v.xu[k] + static_cast<double>(scrollX);
    const double x1 = x0 + v.bu[k];
    const double y0 = v.yu[k] + static_cast<double>(scrollY);
    const double y1 = y0 + v.hu[k];
    const double scale = v.tu[k];
    // Off-screen tests use the plain centre; the rectangle's right and bottom edges
    // lie one pixel further out.
    if (x0 * scale + kViewCentreX >= kSurfaceWidth) return;
    if (x1 * scale + kViewCentreX <= 0.0) return;
    if (y0 * scale + kViewCentreY >= kSurfaceHeight) return;
    if (y1 * scale + kViewCentreY <= 0.0) return;
    const Rect roof{
        truncToInt32(x0 * scale + kViewCentreX), truncToInt32(y0 * scale + kViewCentreY),
        truncToInt32(x1 * scale + kFarEdgeCentreX), truncToInt32(y1 * scale + kFarEdgeCentreY)};
    MainForm->DXDraw.Surface.StretchDraw(roof, MainForm->dach.Items(v.du[k]), 0);
}

}  // namespace quarn
