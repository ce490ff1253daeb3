#pragma once
// What the desktop home gives a run without a window: SDL's picture decoder and a
// readout font that does not depend on the fonts the machine has.

#include <memory>

#include "platform/text_font.h"

namespace quarn {

// DejaVu Sans from fonts-dejavu-core, named by path, so that headless frames are the
// same on every machine.
inline constexpr const char* kHeadlessFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Installs SDL's picture decoder and opens the font file; null after a warning when
// the font cannot be opened.
std::unique_ptr<TextFont> openHeadlessReadoutFont();

}  // namespace quarn
