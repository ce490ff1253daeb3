#pragma once
// Fonts through SDL_ttf and fontconfig, beside the readout's: a font file named by
// path, and the faces of the home's own texts.

#include <memory>
#include <string>

#include "core/text_font.h"

namespace quarn {

// A font file named by path at the readout's size, for runs whose frames must not
// depend on the fonts a machine has. Null, after a warning, when it cannot be opened.
std::unique_ptr<TextFont> openReadoutFontFile(const std::string& path);

// The face fontconfig matches for a family at a size in points at 96 dpi. Returns
// null, after a warning line on stderr that ends with the consequence, when no font
// can be opened.
std::unique_ptr<TextFont> openDesktopFont(const std::string& family, int points,
                                          const char* consequence);

}  // namespace quarn
