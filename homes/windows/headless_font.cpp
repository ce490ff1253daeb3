// The readout font of runs without a window on Windows: GDI's, the one the game
// draws it with.

#include "homes/sdl/headless_home.h"
#include "homes/sdl/readout_font.h"

namespace quarn {

std::unique_ptr<TextFont> openHeadlessFont() {
    return openReadoutFont();
}

}  // namespace quarn
