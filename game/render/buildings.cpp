#include "render/buildings.h"

#include "core/checked_math.h"
#include "form/game_state.h"
#include "form/main_form_components.h"
#include "form/view_centre.h"
#include "render/visible_list.h"
#include "render/walls.h"

namespace quarn {

void drawBuildings() {
    // Farthest first, so nearer buildings cover farther ones.
    for (int32_t k = game.visibleCount; k >= 1; --k) {
        if (game.VisibleList.bu[k] == 0) continue;
        drawWalls(k);
        drawRoof(k);
    }
}

namespace {

// The roof's off-screen tests and rectangle; the roof picture goes to draw(rect, item).
template <typename DrawRoof>
void walkRoof(const BuildingInView& b, const TDXImageList& dach, DrawRoof draw) {
    const double x0 = b.x;
    const double x1 = x0 + b.bu;
    const double y0 = b.y;
    const double y1 = y0 + b.hu;
    const double scale = b.tu;
    // Off-screen tests use the plain centre; the rectangle's right and bottom edges
    // lie one pixel further out.
    if (x0 * scale + kViewCentreX >= kSurfaceWidth) return;
    if (x1 * scale + kViewCentreX <= 0.0) return;
    if (y0 * scale + kViewCentreY >= kSurfaceHeight) return;
    if (y1 * scale + kViewCentreY <= 0.0) return;
    const Rect roof{
        truncToInt32(x0 * scale + kViewCentreX), truncToInt32(y0 * scale + kViewCentreY),
        truncToInt32(x1 * scale + kFarEdgeCentreX), truncToInt32(y1 * scale + kFarEdgeCentreY)};
    draw(roof, dach.Items(b.du));
}

}  // namespace

void drawRoof(int32_t k) {
    BackSurface& surface = MainForm->DXDraw.Surface;
    walkRoof(visibleEntryInView(k), MainForm->dach,
             [&surface](const Rect& rect, const TPictureCollectionItem& roof) {
                 surface.StretchDraw(rect, roof, 0);
             });
}

void lookUpRoof(const BuildingInView& building, const TDXImageList& dach) {
    walkRoof(building, dach, [](const Rect&, const TPictureCollectionItem&) {});
}

}  // namespace quarn
