#pragma once
// The readout's face: the hand-drawn glyphs and the accented letters put together
// from them, in cells with the metrics of 8-point MS Sans Serif on a 96 dpi screen,
// written as a C++ header the game draws it from. Released as CC0-1.0 with the rest
// of the art.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/artgen/art_pack.h"
#include "tools/artgen/readout_glyphs.h"

namespace quarn::artgen {

struct FaceCell {
    char32_t codePoint = 0;
    int32_t width = 0;
    std::array<uint16_t, kFaceCellHeight> rows{};  // bit x set for ink in column x
};

// The advance of a character of 8-point MS Sans Serif at 96 dpi, from ' ' (0x20) to
// 'ÿ' (0xFF); the face takes them for its glyphs.
int32_t msSansSerifAdvance(char32_t codePoint);

// Every glyph by rising code point, the missing glyph among them. Raises
// std::logic_error for a drawing whose rows do not fit its advance or the cell.
std::vector<FaceCell> readoutFaceCells();

// "quarn_readout_face.h": kReadoutFace, a BitmapFaceDesign (core/bitmap_face.h).
GeneratedFile readoutFaceHeader();

}  // namespace quarn::artgen
