/*
 * Counts the pixels that surface draws write while a log is open. A DrawLogScope points the shared
 * openLog at the caller's log and clears it at its end; in between, each wrapped draw adds its
 * area there and then goes on to the real draw. With no log open, the wrappers only pass the call
 * on.
 */
#include "bench/draw_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/surface_draw_wraps.h"

namespace quarn::bench {
namespace {

DrawLog* openLog = nullptr;

// Reads openLog unchecked, so a caller must first test that a log is open.
void logDraw(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    openLog->pixelWrites += clippedArea(left, top, right, bottom);
}

}  // namespace

// The destructor sets openLog to null and restores no outer log, so a second scope aborts here.
// Only the address is kept: the log must outlive the scope.
DrawLogScope::DrawLogScope(DrawLog& log) {
    if (openLog) {
        std::fputs("quarn-bench: draw logs do not nest\n", stderr);
        std::abort();
    }
    openLog = &log;
}

DrawLogScope::~DrawLogScope() {
    openLog = nullptr;
}

int64_t clippedArea(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int64_t width = std::min<int64_t>(right, kSurfaceWidth) - std::max<int64_t>(left, 0);
    const int64_t height = std::min<int64_t>(bottom, kSurfaceHeight) - std::max<int64_t>(top, 0);
    // Both sides are tested because two negative ones would multiply to a positive area. A draw
    // from -10 to 30 across a wider surface counts 30 columns.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace quarn::bench

// The linker sends every call of the three draws here (--wrap, see CMakeLists.txt and
// tests/support/surface_draw_wraps.h).
using quarn::BackSurface;
using quarn::Rect;
using quarn::TPictureCollectionItem;

extern "C" {
void __wrap__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(
    BackSurface* surface, int32_t x, int32_t y, const TPictureCollectionItem& item,
    int32_t pattern) {
    using namespace quarn::bench;
    if (openLog && pattern == 0 && item.hasPicture())
        logDraw(x, y, int64_t{x} + item.picture.width, int64_t{y} + item.picture.height);
    __real__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(surface, x, y, item,
                                                                         pattern);
}

void __wrap__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
    BackSurface* surface, const Rect& dest, const TPictureCollectionItem& item, int32_t pattern) {
    using namespace quarn::bench;
    if (openLog && pattern == 0 && item.hasPicture()) {
        logDraw(dest.Left, dest.Top, dest.Right, dest.Bottom);
        // The rectangle goes in unclipped, and the picture as a pointer, valid only while the item
        // lives.
        if (openLog->keepStretches) openLog->stretches.push_back({dest, &item});
    }
    __real__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
        surface, dest, item, pattern);
}

// A turned picture covers its own area, wherever it stands on the surface.
void __wrap__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
    BackSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
    const TPictureCollectionItem& item, int32_t pattern, double fx, double fy, int32_t angle,
    int32_t alpha) {
    using namespace quarn::bench;
    // An alpha of zero or less counts nothing; otherwise 100 by 50 counts 5000, whatever the
    // angle.
    if (openLog && pattern == 0 && item.hasPicture() && alpha > 0 && width > 0 && height > 0)
        openLog->pixelWrites += int64_t{width} * height;
    __real__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
        surface, x, y, width, height, item, pattern, fx, fy, angle, alpha);
}

}  // extern "C"
