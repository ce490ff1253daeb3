#pragma once
// The present on the page's canvas: the frame widened to RGBA and put on the
// canvas, whose backing store is the 640x480 frame; the page scales it.

#include <cstdint>
#include <vector>

#include "core/back_surface.h"

namespace quarn {

class CanvasPresent {
public:
    CanvasPresent();
    void present(const BackSurface& surface);

private:
    std::vector<uint32_t> frame_;  // the frame as RGBA bytes for the canvas
};

}  // namespace quarn
