#include "render/floor.h"

#include <algorithm>
#include <cstdint>

#include "core/checked_math.h"
#include "form/game_state.h"
#include "form/main_form_components.h"

namespace quarn {
namespace {

// Lets the tile loop pass over the many tiles far from the view without a draw call.
bool whollyOffSurface(int32_t x, int32_t y, const Picture& picture) {
    return x >= kSurfaceWidth || y >= kSurfaceHeight ||
           static_cast<int64_t>(x) + picture.width <= 0 ||
           static_cast<int64_t>(y) + picture.height <= 0;
}

}  // namespace

void drawFloor() {
    const int32_t tileCount = std::min(game.level.fnz, kMaxFloorTiles);
    if (tileCount <= 0) return;
    // The scroll is truncated before it is added; the sums use the 32-bit wrap.
    const int32_t offsetX = wrapAdd(truncToInt32(game.scrollX), kSurfaceWidth / 2);
    const int32_t offsetY = wrapAdd(truncToInt32(game.scrollY), kSurfaceHeight / 2);
    const TDXImageList& tiles = MainForm->so;
    BackSurface& surface = MainForm->DXDraw.Surface;
    const FloorTiles& table = game.level.FloorTileTable;
    for (int32_t i = 1; i <= tileCount; ++i) {
        const TPictureCollectionItem& item = tiles.Items(table.tF[i]);
        const int32_t x = wrapAdd(table.xF[i], offsetX);
        const int32_t y = wrapAdd(table.yF[i], offsetY);
        if (whollyOffSurface(x, y, item.picture)) continue;
        surface.Draw(x, y, item, 0);
    }
}

}  // namespace quarn
