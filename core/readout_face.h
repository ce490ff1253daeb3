#pragma once
// The readout's face: the game's own bitmap face with the metrics of 8-point
// MS Sans Serif on a 96 dpi screen, drawn the same on every system. Its glyphs are
// art that quarn-artgen draws; every program but the Windows ones, which have the
// font itself, links them (quarn_readout_face).

#include <memory>

#include "core/text_font.h"

namespace quarn {

std::unique_ptr<TextFont> openReadoutFace();

}  // namespace quarn
