#pragma once
// The present on the page's canvas, whose backing store is the 640x480 frame; the
// page scales it. The frame is widened to RGBA here and put on a 2D canvas; with
// "present=webgl" in the page's address, where the browser has WebGL, the RGB565
// frame is uploaded as it is, as a texture of that type, and a shader widens each
// channel exactly as widen565 does. Either way the page can read the exact frame
// back (Module.quarnScreen.read()). The canvas's side is canvas_present.js, linked
// into the module as a JavaScript library.

#include <cstdint>
#include <vector>

#include "core/back_surface.h"

namespace quarn {

class CanvasPresent {
public:
    CanvasPresent();
    void present(const BackSurface& surface);

private:
    bool webgl_;                   // whether the canvas draws with WebGL
    std::vector<uint32_t> frame_;  // the frame as RGBA bytes for a 2D canvas
};

}  // namespace quarn
