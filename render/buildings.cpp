#include "render/buildings.h"

#include "form/main_form_components.h"
#include "platform/checked_math.h"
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
    if (x0 * scale + 320.0 >= 640.0) return;
    if (x1 * scale + 320.0 <= 0.0) return;
    if (y0 * scale + 240.0 >= 480.0) return;
    if (y1 * scale + 240.0 <= 0.0) return;
    const Rect roof{truncToInt32(x0 * scale + 320.0), truncToInt32(y0 * scale + 240.0),
                    truncToInt32(x1 * scale + 321.0), truncToInt32(y1 * scale + 241.0)};
    MainForm->DXDraw.Surface.StretchDraw(roof, MainForm->dach.Items(v.du[k]), 0);
}

}  // namespace quarn
