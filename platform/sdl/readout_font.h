#pragma once
// The readout's font on the desktop, through SDL_ttf.

#include <memory>
#include <string>

#include "platform/text_font.h"

namespace quarn {

// The face fontconfig matches for "MS Sans Serif" at 8 points and 96 dpi. Returns
// null, after one warning line on stderr, when no font can be opened.
std::unique_ptr<TextFont> openReadoutFont();

// A font file named by path at the readout's size, for runs whose frames must not
// depend on the fonts a machine has. Null, after a warning, when it cannot be opened.
std::unique_ptr<TextFont> openReadoutFontFile(const std::string& path);

}  // namespace quarn
