#pragma once
// A face of one-bit glyphs in cells of one height, drawn pixel for pixel: the same
// text gives the same pixels on every system. Each character advances the pen by its
// glyph's width; a character the face lacks draws the face's missing glyph.

#include <cstdint>
#include <span>
#include <string>

#include "core/text_font.h"

namespace quarn {

struct FaceGlyph {
    char32_t codePoint = 0;
    int32_t width = 0;  // the advance, ink and paper to its right
};

struct BitmapFaceDesign {
    int32_t cellHeight = 0;
    int32_t ascent = 0;                 // rows above the baseline
    std::span<const FaceGlyph> glyphs;  // by rising code point
    // cellHeight rows per glyph, in the glyphs' order; bit x is column x, set for ink.
    std::span<const uint16_t> rows;
    std::size_t missingGlyph = 0;  // index of the glyph for characters the face lacks
};

class BitmapFace final : public TextFont {
public:
    explicit BitmapFace(const BitmapFaceDesign& design) : design_(design) {}

    TextCoverage render(const std::string& utf8) const override;
    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override;

    // The index of the glyph a character is drawn with.
    std::size_t glyphIndex(char32_t codePoint) const;
    const BitmapFaceDesign& design() const { return design_; }

private:
    BitmapFaceDesign design_;
};

}  // namespace quarn
