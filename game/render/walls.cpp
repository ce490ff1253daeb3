#include "render/walls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/checked_math.h"
#include "form/game_state.h"
#include "form/main_form_components.h"
#include "form/view_centre.h"
#include "level/wall_strip_counts.h"
#include "render/visible_list.h"

namespace quarn {
namespace {

// Slices 1-25 of a wall with ground floor show its 25 ground-floor strips; storeys of
// 15 strips follow up to slice 235. Without ground floor the storeys start at slice 1
// and end at 225. Above that the wall is open.
constexpr int64_t kLastStoreySlice = 235;
constexpr int64_t kLastStoreySliceWithoutGroundFloor = 225;

// One entry's footprint in view coordinates, its scales and its strip sets.
struct Walls {
    double x, y, w, h;
    float tu, au;
    int32_t tou, bou;
};

Walls wallsOf(const BuildingInView& b) {
    return {b.x,   b.y,  static_cast<double>(b.bu), static_cast<double>(b.hu), b.tu, b.au,
            b.tou, b.bou};
}

using StripRect = std::optional<Rect> (*)(const Walls&, double scale, float thickness);

// What sets one face apart: its edge, the centre coordinate across that edge, the
// lists it takes strips from and where a slice's strip goes.
struct Face {
    double edge;
    double centre;
    const TDXImageList& upper;
    const TDXImageList& groundFloor;
    StripRect stripRect;
};

// Each face has its own off-screen tests; they are not symmetric, and a strip that
// passes them may still lie wholly off the surface and be clipped away.
std::optional<Rect> topStrip(const Walls& w, double s, float b) {
    const float x1 = toSingle(w.x * s + kViewCentreX),
                x2 = toSingle((w.x + w.w) * s + kFarEdgeCentreX);
    const float y = toSingle(w.y * s + kViewCentreY);
    if (x1 >= kSurfaceWidth || x2 <= 0 || y - static_cast<double>(b) >= kSurfaceHeight)
        return std::nullopt;
    return Rect{truncToInt32(x1), truncToInt32(y), truncToInt32(x2),
                truncToInt32(y + static_cast<double>(b))};
}

std::optional<Rect> leftStrip(const Walls& w, double s, float b) {
    const float x = toSingle(w.x * s + kViewCentreX);
    const float y1 = toSingle(w.y * s + kViewCentreY),
                y2 = toSingle((w.y + w.h) * s + kFarEdgeCentreY);
    if (x - static_cast<double>(b) >= kSurfaceWidth || y1 >= kSurfaceHeight || y2 <= 0)
        return std::nullopt;
    return Rect{truncToInt32(x), truncToInt32(y1), truncToInt32(x + static_cast<double>(b)),
                truncToInt32(y2)};
}

std::optional<Rect> bottomStrip(const Walls& w, double s, float b) {
    const float x1 = toSingle(w.x * s + kViewCentreX),
                x2 = toSingle((w.x + w.w) * s + kFarEdgeCentreX);
    const float y = toSingle((w.y + w.h) * s + kFarEdgeCentreY);
    if (x1 >= kSurfaceWidth || x2 <= 0 || y - static_cast<double>(b) <= -10) return std::nullopt;
    return Rect{truncToInt32(x1), truncToInt32(y - static_cast<double>(b)), truncToInt32(x2),
                truncToInt32(y)};
}

std::optional<Rect> rightStrip(const Walls& w, double s, float b) {
    const float x = toSingle((w.x + w.w) * s + kFarEdgeCentreX);
    const float y1 = toSingle(w.y * s + kViewCentreY),
                y2 = toSingle((w.y + w.h) * s + kFarEdgeCentreY);
    if (x <= 0 || y1 >= kSurfaceHeight || y2 <= 0) return std::nullopt;
    return Rect{truncToInt32(x - static_cast<double>(b)), truncToInt32(y1), truncToInt32(x),
                truncToInt32(y2)};
}

// The highest slice that carries a strip; slices above it draw nothing.
int64_t lastSliceWithStrip(const Walls& w) {
    return w.bou == NoGroundFloor ? kLastStoreySliceWithoutGroundFloor : kLastStoreySlice;
}

// The strip of slice i, up to the last slice with a strip. Slot numbers use the
// 32-bit wrap; the list lookup rejects a slot outside the list.
const TPictureCollectionItem& stripOfSlice(int64_t i, const Walls& w, const Face& face) {
    const auto slice = static_cast<int32_t>(i);
    if (w.bou == NoGroundFloor)
        return face.upper.Items(wallStripItem(kUpperStrips, w.tou, (slice - 1) % kUpperStrips));
    if (i <= kGroundFloorStrips)
        return face.groundFloor.Items(wallStripItem(kGroundFloorStrips, w.bou, slice - 1));
    return face.upper.Items(
        wallStripItem(kUpperStrips, w.tou, (slice - kGroundFloorStrips - 1) % kUpperStrips));
}

// One slice per 0.01 of scale from base to roof, but only every D-th is drawn so
// that a face costs about one strip per pixel of its depth on the screen. Each strip
// goes to draw(rect, item) once it is looked up in its list.
template <typename DrawStrip>
void walkFace(const Walls& w, const Face& face, DrawStrip draw) {
    const double e = face.edge;
    float thickness = toSingle(std::fabs((e * w.tu + e * w.au) / 100));
    if (thickness < 1.0f) thickness = 1.0f;
    // The exact difference of the two floats: 1.3 over 1.0 gives 29 slices, not 30.
    const int32_t sliceCount = truncToInt32((static_cast<double>(w.tu) - w.au) * 100);
    float depth = std::fabs(toSingle(e * w.au + face.centre) - toSingle(e * w.tu + face.centre));
    if (depth == 0.0f) depth = 1.0f;
    int32_t stride = truncToInt32(sliceCount / static_cast<double>(depth));
    if (stride == 0) stride = 1;
    if (sliceCount <= 0) return;

    // The walk stops at the last slice with a strip: a roof scale far above the base
    // (up to 2^31 slices) costs no more than the tallest wall.
    const int64_t lastSlice = std::min<int64_t>(sliceCount, lastSliceWithStrip(w));
    for (int64_t i = stride; i <= lastSlice; i += stride) {
        const double scale = w.au + static_cast<double>(i) * 0.01;
        if (const std::optional<Rect> rect = face.stripRect(w, scale, thickness))
            draw(*rect, stripOfSlice(i, w, face));
    }
}

// The four faces in their order.
template <typename DrawStrip>
void walkWalls(const Walls& w, const TMainFormComponents& lists, DrawStrip draw) {
    // A face is drawn when its outer side faces the view centre, with a margin of tu.
    if (w.y + w.tu > 0) walkFace(w, {w.y, kViewCentreY, lists.uo, lists.buo, topStrip}, draw);
    if (w.x + w.tu > 0) walkFace(w, {w.x, kViewCentreX, lists.rl, lists.brl, leftStrip}, draw);
    if (w.y + w.h - w.tu < 0)
        walkFace(w, {w.y + w.h, kViewCentreY, lists.uo, lists.buo, bottomStrip}, draw);
    if (w.x + w.w - w.tu < 0)
        walkFace(w, {w.x + w.w, kViewCentreX, lists.rl, lists.brl, rightStrip}, draw);
}

}  // namespace

void drawWalls(int32_t k) {
    BackSurface& surface = MainForm->DXDraw.Surface;
    walkWalls(wallsOf(visibleEntryInView(k)), *MainForm,
              [&surface](const Rect& rect, const TPictureCollectionItem& strip) {
                  surface.StretchDraw(rect, strip, 0);
              });
}

void lookUpWalls(const BuildingInView& building, const TMainFormComponents& lists) {
    walkWalls(wallsOf(building), lists, [](const Rect&, const TPictureCollectionItem&) {});
}

}  // namespace quarn
