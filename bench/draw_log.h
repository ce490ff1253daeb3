#pragma once
// A log of the image draws the game makes on its back surface: how many surface
// pixels they cover and, when asked for, every stretch-draw with its rectangle and
// item. The benchmark program routes the back surface's Draw, StretchDraw and
// DrawRotate through it; with no log open a draw only pays one test.

#include <cstdint>
#include <vector>

#include "core/back_surface.h"

namespace quarn::bench {

struct StretchCall {
    Rect dest;
    const TPictureCollectionItem* item;
};

struct DrawLog {
    int64_t pixelWrites = 0;  // surface pixels covered by image draws, after clipping
    bool keepStretches = false;
    std::vector<StretchCall> stretches;
};

// Opens a log for the draws made while it lives; logs do not nest.
class DrawLogScope {
public:
    explicit DrawLogScope(DrawLog& log);
    ~DrawLogScope();
    DrawLogScope(const DrawLogScope&) = delete;
    DrawLogScope& operator=(const DrawLogScope&) = delete;
};

// The part of a rectangle on the surface, in pixels.
int64_t clippedArea(int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace quarn::bench
