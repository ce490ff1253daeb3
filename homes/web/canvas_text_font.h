#pragma once
// The readout's font in the browser: the canvas's own text in 8-point
// "MS Sans Serif", or the browser's sans-serif face where there is none.

#include <memory>

#include "core/text_font.h"

namespace quarn {

std::unique_ptr<TextFont> openCanvasReadoutFont();

}  // namespace quarn
