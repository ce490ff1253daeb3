// The readout's font on Linux, in the game and in runs without a window: the game's
// own face, which draws the same pixels on every machine.

#include "core/readout_face.h"
#include "homes/sdl/headless_home.h"
#include "homes/sdl/readout_font.h"

namespace quarn {

std::unique_ptr<TextFont> openReadoutFont() {
    return openReadoutFace();
}

std::unique_ptr<TextFont> openHeadlessFont() {
    return openReadoutFace();
}

}  // namespace quarn
