#pragma once
// The readout's font on the desktop: the home's own text rendering of the canvas's
// default font, 8-point "MS Sans Serif".

#include <memory>

#include "platform/text_font.h"

namespace quarn {

// 8-point "MS Sans Serif" at 96 dpi, or the face the system puts in its place.
// Returns null, after one warning line on stderr, when no font can be opened.
std::unique_ptr<TextFont> openReadoutFont();

}  // namespace quarn
