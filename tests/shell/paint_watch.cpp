/*
 * Reports paints on the back surface to a single callback and then lets them happen. PaintWatch
 * installs the callback for its lifetime; the linker-routed wrappers describe their call as a
 * Paint, hand it to tell(), and forward the unchanged arguments to the real member function. The
 * callback therefore runs synchronously and sees the state just before the paint.
 */
#include "shell/paint_watch.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/back_surface.h"
#include "core/canvas.h"
#include "core/image_list.h"
#include "tests/support/surface_draw_wraps.h"

namespace quarn::testing {
namespace {

// An empty function means no watch is open.
std::function<void(const Paint&)> openWatch;

void tell(Paint paint) {
    if (openWatch) openWatch(paint);
}

}  // namespace

PaintWatch::PaintWatch(std::function<void(const Paint&)> onPaint) {
    if (openWatch) {
        std::fputs("paint watches do not nest\n", stderr);
        std::abort();
    }
    openWatch = std::move(onPaint);
}

PaintWatch::~PaintWatch() {
    openWatch = nullptr;
}

}  // namespace quarn::testing

// The linker sends every call of these member functions here (tests/support/
// surface_draw_wraps.h).
using quarn::BackSurface;
using quarn::Pixel;
using quarn::Rect;
using quarn::TCanvas;
using quarn::TPictureCollectionItem;
using quarn::testing::Paint;
using quarn::testing::tell;

extern "C" {
// The wrappers are plain C functions, so the object a member function receives as its hidden first
// argument is spelled out here. The final t of the name is unsigned short, which Pixel has to
// match.
void __wrap__ZN5quarn11BackSurface4FillEt(BackSurface* surface, Pixel value) {
    tell(Paint{});
    __real__ZN5quarn11BackSurface4FillEt(surface, value);
}

void __wrap__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(
    BackSurface* surface, int32_t x, int32_t y, const TPictureCollectionItem& item,
    int32_t pattern) {
    tell(Paint{&item, {}});
    __real__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(surface, x, y, item,
                                                                         pattern);
}

void __wrap__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
    BackSurface* surface, const Rect& dest, const TPictureCollectionItem& item, int32_t pattern) {
    tell(Paint{&item, {}});
    __real__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
        surface, dest, item, pattern);
}

// The parameters must follow the name's ending, iiii, item, i, dd, ii: four ints, the item, an
// int, two doubles, two ints.
void __wrap__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
    BackSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
    const TPictureCollectionItem& item, int32_t pattern, double fx, double fy, int32_t angle,
    int32_t alpha) {
    tell(Paint{&item, {}});
    __real__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
        surface, x, y, width, height, item, pattern, fx, fy, angle, alpha);
}

// The name spells out libstdc++'s __cxx11 string, so it matches under that string ABI and no
// other.
void __wrap__ZN5quarn7TCanvas7TextOutEiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    TCanvas* canvas, int32_t x, int32_t y, const std::string& text) {
    tell(Paint{nullptr, text});
    __real__ZN5quarn7TCanvas7TextOutEiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
        canvas, x, y, text);
}
}
