#pragma once
// The readout face's glyphs as drawn by hand: each a few rows of '#' (ink) and '.'
// (paper) from a top row of the 13-row cell, as wide as the character's advance, the
// accents the accented letters are put together from, and which letter takes which.

#include <cstdint>
#include <span>

namespace quarn::artgen {

// The cell of 8-point MS Sans Serif on a 96 dpi screen: 13 rows, 11 above the
// baseline. Capitals stand on rows 3 to 10, lower case letters on rows 5 to 10.
inline constexpr int32_t kFaceCellHeight = 13;
inline constexpr int32_t kFaceAscent = 11;

struct GlyphDrawing {
    char32_t codePoint;
    int32_t top;       // the cell row of the first drawn row
    const char* rows;  // rows separated by '/', all as wide as the advance
};

enum class Accent { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla };

// A letter made of another glyph and an accent, placed over the base's ink (under it
// for the cedilla).
struct AccentedLetter {
    char32_t codePoint;
    char32_t base;
    Accent accent;
};

// The glyph drawn for a character the face does not have.
inline constexpr char32_t kMissingGlyph = 0xFFFD;
// Bases of the accented i's, which have no dot: as wide as ì and as í, î and ï.
inline constexpr char32_t kDotlessNarrowI = 0xE000;
inline constexpr char32_t kDotlessWideI = 0xE001;

std::span<const GlyphDrawing> glyphDrawings();
std::span<const AccentedLetter> accentedLetters();
const char* accentRows(Accent accent);

}  // namespace quarn::artgen
