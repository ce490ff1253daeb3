#pragma once
// What the desktop home gives a run without a window: SDL's picture decoder and a
// readout font that does not depend on the fonts the machine has. On Linux that is
// DejaVu Sans named by path; on Windows, GDI's readout font (platform/windows/).

#include <memory>

#include "platform/text_font.h"

namespace quarn {

// Installs SDL's picture decoder and opens the readout font; null after a warning
// when the font cannot be opened.
std::unique_ptr<TextFont> openHeadlessReadoutFont();

}  // namespace quarn
