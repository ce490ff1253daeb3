#pragma once
// The back surface's paints, watched: the test program's linker sends every call of the
// surface's Fill, Draw, StretchDraw and DrawRotate and of the canvas's TextOut to a
// wrapper (--wrap, see tests/CMakeLists.txt) that tells the open watch and then paints.

#include <functional>
#include <string>

namespace quarn {
struct TPictureCollectionItem;
}

namespace quarn::testing {

// One paint: the picture item it paints, or none for a fill of the whole surface or a
// text, with the text.
struct Paint {
    const TPictureCollectionItem* item = nullptr;
    std::string text;
};

// Tells onPaint of every paint made while it lives; watches do not nest.
class PaintWatch {
public:
    explicit PaintWatch(std::function<void(const Paint&)> onPaint);
    ~PaintWatch();
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
};

}  // namespace quarn::testing
