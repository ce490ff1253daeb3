#include "render/walls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "core/checked_math.h"
#include "core/game_error.h"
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

// What sets one face apart, as a table. Its three slice edge values are lines over
// the scale s: a footprint edge in view coordinates times s plus a centre, each held
// as a 32-bit float. A slice is kept when its three tests hold, and its strip's
// rectangle is made of those values, some moved by the strip's thickness B.
enum class Along { X, XW, Y, YH };  // X, X + W, Y, Y + H

struct EdgeLine {
    Along along;
    int32_t centre;
};

// Kept when line + thickness·B lies below (or above) the limit.
struct KeepTest {
    int32_t line;
    int32_t thickness;  // -1 or 0
    bool below;
    int32_t limit;
};

// One side of the rectangle: line + thickness·B.
struct Side {
    int32_t line;
    int32_t thickness;  // -1, 0 or 1
};

struct FaceTable {
    Along edge;      // the edge coordinate e
    int32_t centre;  // the constant of the face's depth on the screen
    std::array<EdgeLine, 3> lines;
    std::array<KeepTest, 3> keep;
    std::array<Side, 4> rect;  // Left, Top, Right, Bottom
};

constexpr int32_t kCx = kViewCentreX, kCy = kViewCentreY;
constexpr int32_t kFarCx = kFarEdgeCentreX, kFarCy = kFarEdgeCentreY;
constexpr int32_t kWidth = kSurfaceWidth, kHeight = kSurfaceHeight;

// Each face has its own off-screen tests; they are not symmetric, and a strip that
// passes them may still lie wholly off the surface and be clipped away.
// clang-format off
// x1, x2, y: kept while x1 < 640, x2 > 0, y - B < 480; strip (x1, y, x2, y + B).
constexpr FaceTable kTopFace{Along::Y, kCy,
    {{{Along::X, kCx}, {Along::XW, kFarCx}, {Along::Y, kCy}}},
    {{{0, 0, true, kWidth}, {1, 0, false, 0}, {2, -1, true, kHeight}}},
    {{{0, 0}, {2, 0}, {1, 0}, {2, 1}}}};
// x, y1, y2: kept while x - B < 640, y1 < 480, y2 > 0; strip (x, y1, x + B, y2).
constexpr FaceTable kLeftFace{Along::X, kCx,
    {{{Along::X, kCx}, {Along::Y, kCy}, {Along::YH, kFarCy}}},
    {{{0, -1, true, kWidth}, {1, 0, true, kHeight}, {2, 0, false, 0}}},
    {{{0, 0}, {1, 0}, {0, 1}, {2, 0}}}};
// x1, x2, y: kept while x1 < 640, x2 > 0, y - B > -10; strip (x1, y - B, x2, y).
constexpr FaceTable kBottomFace{Along::YH, kCy,
    {{{Along::X, kCx}, {Along::XW, kFarCx}, {Along::YH, kFarCy}}},
    {{{0, 0, true, kWidth}, {1, 0, false, 0}, {2, -1, false, -10}}},
    {{{0, 0}, {2, -1}, {1, 0}, {2, 0}}}};
// x, y1, y2: kept while x > 0, y1 < 480, y2 > 0; strip (x - B, y1, x, y2).
constexpr FaceTable kRightFace{Along::XW, kCx,
    {{{Along::XW, kFarCx}, {Along::Y, kCy}, {Along::YH, kFarCy}}},
    {{{0, 0, false, 0}, {1, 0, true, kHeight}, {2, 0, false, 0}}},
    {{{0, -1}, {1, 0}, {0, 0}, {2, 0}}}};
// clang-format on

// The slice's arithmetic is the walls' inner loop: forced inline, so that each face's
// table folds into plain arithmetic.
[[gnu::always_inline]] constexpr double along(const Walls& w, Along a) {
    switch (a) {
        case Along::X:
            return w.x;
        case Along::XW:
            return w.x + w.w;
        case Along::Y:
            return w.y;
        case Along::YH:
            return w.y + w.h;
    }
    return 0;
}

// A slice's three edge values before they are held as floats. Written out, not
// looped, so that each face's table folds away.
[[gnu::always_inline]] inline double lineValue(const Walls& w, const EdgeLine& line, double s) {
    return along(w, line.along) * s + line.centre;
}

template <const FaceTable& F>
[[gnu::always_inline]] inline std::array<double, 3> lineValues(const Walls& w, double s) {
    return {lineValue(w, F.lines[0], s), lineValue(w, F.lines[1], s), lineValue(w, F.lines[2], s)};
}

using Held = std::array<float, 3>;

// A held value moved by none, one or minus one strip thickness.
[[gnu::always_inline]] inline double moved(float value, int32_t thickness, float b) {
    if (thickness == 0) return value;
    return thickness > 0 ? value + double{b} : value - double{b};
}

[[gnu::always_inline]] inline bool keeps(const KeepTest& test, const Held& v, float b) {
    const double value = moved(v[static_cast<std::size_t>(test.line)], test.thickness, b);
    return test.below ? value < test.limit : value > test.limit;
}

template <const FaceTable& F>
[[gnu::always_inline]] inline bool kept(const Held& v, float b) {
    return keeps(F.keep[0], v, b) && keeps(F.keep[1], v, b) && keeps(F.keep[2], v, b);
}

// The rectangle's sides before truncation.
[[gnu::always_inline]] inline double side(const Held& v, const Side& side, float b) {
    return moved(v[static_cast<std::size_t>(side.line)], side.thickness, b);
}

template <const FaceTable& F>
[[gnu::always_inline]] inline std::array<double, 4> sides(const Held& v, float b) {
    return {side(v, F.rect[0], b), side(v, F.rect[1], b), side(v, F.rect[2], b),
            side(v, F.rect[3], b)};
}

// The strip rectangle of the slice at scale s, or nothing when the face's tests skip
// it. Raises where holding a value as a float or truncating a side fails.
template <const FaceTable& F>
[[gnu::always_inline]] inline std::optional<Rect> stripRect(const Walls& w, double s, float b) {
    const std::array<double, 3> values = lineValues<F>(w, s);
    const Held v{toSingle(values[0]), toSingle(values[1]), toSingle(values[2])};
    if (!kept<F>(v, b)) return std::nullopt;
    const std::array<double, 4> r = sides<F>(v, b);
    return Rect{truncToInt32(r[0]), truncToInt32(r[1]), truncToInt32(r[2]), truncToInt32(r[3])};
}

// The highest slice that carries a strip; slices above it draw nothing.
int64_t lastSliceWithStrip(const Walls& w) {
    return w.bou == NoGroundFloor ? kLastStoreySliceWithoutGroundFloor : kLastStoreySlice;
}

// The strip of slice i, up to the last slice with a strip. Slot numbers use the
// 32-bit wrap; the list lookup rejects a slot outside the list.
const TPictureCollectionItem& stripOfSlice(int64_t i, const Walls& w, const TDXImageList& upper,
                                           const TDXImageList& groundFloor) {
    const auto slice = static_cast<int32_t>(i);
    if (w.bou == NoGroundFloor)
        return upper.Items(wallStripItem(kUpperStrips, w.tou, (slice - 1) % kUpperStrips));
    if (i <= kGroundFloorStrips)
        return groundFloor.Items(wallStripItem(kGroundFloorStrips, w.bou, slice - 1));
    return upper.Items(
        wallStripItem(kUpperStrips, w.tou, (slice - kGroundFloorStrips - 1) % kUpperStrips));
}

// The first j in (lo, hi] at which test(j) turns to test(hi), for a test that turns
// at most once from lo to hi and differs at the two.
template <typename Test>
int64_t turningPoint(int64_t lo, int64_t hi, Test test) {
    const bool atHigh = test(hi);
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (test(mid) == atHigh ? hi : lo) = mid;
    }
    return hi;
}

// Above the last slice with a strip a wall draws nothing, yet each taken slice's
// edge values are still held as floats, tested and, if kept, truncated into a
// rectangle, which fails the tick as anywhere below. Every value of a slice grows or
// shrinks steadily with its number, so each test turns at most once over the taken
// slices j·D, from j = first to last: the slices that fail are found by halving, not
// by walking up to 2^31 slices. Raises what the first failing slice raises.
template <const FaceTable& F>
void checkOpenTop(const Walls& w, float b, int32_t stride, int64_t first, int64_t last) {
    const auto valuesAt = [&](int64_t j) {
        return lineValues<F>(w, w.au + static_cast<double>(j * stride) * 0.01);
    };
    const auto overflows = [&](int64_t j) {
        const std::array<double, 3> values = valuesAt(j);
        return std::any_of(values.begin(), values.end(), [](double value) {
            return std::fabs(value) > std::numeric_limits<float>::max();
        });
    };
    const auto heldAt = [&](int64_t j) {
        const std::array<double, 3> values = valuesAt(j);
        return Held{static_cast<float>(values[0]), static_cast<float>(values[1]),
                    static_cast<float>(values[2])};
    };
    const auto outOfRange = [&](int64_t j) {
        const std::array<double, 4> r = sides<F>(heldAt(j), b);
        return std::any_of(r.begin(), r.end(), [](double side) {
            return !(side > -2147483649.0 && side < 2147483648.0);
        });
    };

    // A float overflow comes at the low end or from some slice on.
    if (overflows(first)) throw GameError(kFloatOverflow);
    const bool overflowAbove = overflows(last);
    if (overflowAbove) last = turningPoint(first, last, overflows) - 1;
    // The kept slices: each test holds over one end of the run, so together they hold
    // over a run of their own. A side is out of range at one of its ends, or nowhere.
    const auto keptSliceOutOfRange = [&] {
        int64_t lo = first, hi = last;
        for (const KeepTest& test : F.keep) {
            const auto holds = [&](int64_t j) { return keeps(test, heldAt(j), b); };
            const bool atLo = holds(lo), atHi = holds(hi);
            if (!atLo && !atHi) return false;
            if (atLo && !atHi) hi = turningPoint(lo, hi, holds) - 1;
            if (!atLo && atHi) lo = turningPoint(lo, hi, holds);
        }
        return outOfRange(lo) || outOfRange(hi);
    };
    // With the sides in range at both ends, they are in range everywhere between.
    if ((outOfRange(first) || outOfRange(last)) && keptSliceOutOfRange())
        throw GameError(kInvalidFloatOperation);
    if (overflowAbove) throw GameError(kFloatOverflow);
}

// How a face takes its slices: one per 0.01 of scale from base to roof, but only
// every stride-th, so that a face costs about one strip per pixel of its depth on the
// screen; each strip is thickness pixels deep.
struct FaceSlices {
    float thickness;
    int32_t sliceCount;
    int32_t stride;
};

template <const FaceTable& F>
FaceSlices faceSlices(const Walls& w) {
    const double e = along(w, F.edge);
    float thickness = toSingle(std::fabs((e * w.tu + e * w.au) / 100));
    if (thickness < 1.0f) thickness = 1.0f;
    // The exact difference of the two floats: 1.3 over 1.0 gives 29 slices, not 30.
    const int32_t sliceCount = truncToInt32((static_cast<double>(w.tu) - w.au) * 100);
    float depth = std::fabs(toSingle(e * w.au + F.centre) - toSingle(e * w.tu + F.centre));
    if (depth == 0.0f) depth = 1.0f;
    int32_t stride = truncToInt32(sliceCount / static_cast<double>(depth));
    if (stride == 0) stride = 1;
    return {thickness, sliceCount, stride};
}

// Each taken strip goes to draw(rect, item) once it is looked up in its list.
template <const FaceTable& F, typename DrawStrip>
void walkFace(const Walls& w, const TDXImageList& upper, const TDXImageList& groundFloor,
              DrawStrip draw) {
    const auto [thickness, sliceCount, stride] = faceSlices<F>(w);
    if (sliceCount <= 0) return;

    const int64_t lastSlice = std::min<int64_t>(sliceCount, lastSliceWithStrip(w));
    for (int64_t i = stride; i <= lastSlice; i += stride) {
        const double scale = w.au + static_cast<double>(i) * 0.01;
        if (const std::optional<Rect> rect = stripRect<F>(w, scale, thickness))
            draw(*rect, stripOfSlice(i, w, upper, groundFloor));
    }
    const int64_t firstAbove = lastSlice / stride + 1, lastAbove = sliceCount / stride;
    if (firstAbove <= lastAbove) checkOpenTop<F>(w, thickness, stride, firstAbove, lastAbove);
}

// A face is drawn when its outer side faces the view centre, with a margin of tu.
bool topDrawn(const Walls& w) {
    return w.y + w.tu > 0;
}
bool leftDrawn(const Walls& w) {
    return w.x + w.tu > 0;
}
bool bottomDrawn(const Walls& w) {
    return w.y + w.h - w.tu < 0;
}
bool rightDrawn(const Walls& w) {
    return w.x + w.w - w.tu < 0;
}

// The four faces in their order.
template <typename DrawStrip>
void walkWalls(const Walls& w, const TMainFormComponents& lists, DrawStrip draw) {
    if (topDrawn(w)) walkFace<kTopFace>(w, lists.uo, lists.buo, draw);
    if (leftDrawn(w)) walkFace<kLeftFace>(w, lists.rl, lists.brl, draw);
    if (bottomDrawn(w)) walkFace<kBottomFace>(w, lists.uo, lists.buo, draw);
    if (rightDrawn(w)) walkFace<kRightFace>(w, lists.rl, lists.brl, draw);
}

// The slices of a drawn face that can carry a strip, by their stride: every stride
// past the last slice with a strip takes none, so all such strides count as one.
template <const FaceTable& F>
int32_t stripStride(const Walls& w, bool drawn) {
    if (!drawn) return 0;
    const FaceSlices slices = faceSlices<F>(w);
    if (slices.sliceCount <= 0) return 0;
    const int32_t beyond = static_cast<int32_t>(lastSliceWithStrip(w)) + 1;
    return std::min(slices.stride, beyond);
}

}  // namespace

WallStrides wallStrides(const BuildingInView& building) {
    const Walls w = wallsOf(building);
    return {stripStride<kTopFace>(w, topDrawn(w)), stripStride<kLeftFace>(w, leftDrawn(w)),
            stripStride<kBottomFace>(w, bottomDrawn(w)), stripStride<kRightFace>(w, rightDrawn(w))};
}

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
