// The readout font of runs without a window on Linux.

#include "homes/sdl/headless_home.h"
#include "homes/sdl/linux/ttf_fonts.h"

namespace quarn {

namespace {

// DejaVu Sans from fonts-dejavu-core, named by path, so that headless frames are the
// same on every machine.
constexpr const char* kHeadlessFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::unique_ptr<TextFont> openHeadlessFont() {
    return openReadoutFontFile(kHeadlessFontPath);
}

}  // namespace quarn
