#pragma once
// The readout's font on the desktop: the canvas's default font, 8-point
// "MS Sans Serif". Like the error box and the headless font, it is a part each system
// gives the desktop home in its own way: the game's own face with that font's metrics
// on Linux (homes/sdl/linux/), GDI's font itself on Windows (homes/windows/). CMake
// builds the one folder of the target system.

#include <memory>

#include "core/text_font.h"

namespace quarn {

// 8-point "MS Sans Serif" at 96 dpi, or the game's face in its place.
// Returns null, after one warning line on stderr, when no font can be opened.
std::unique_ptr<TextFont> openReadoutFont();

}  // namespace quarn
