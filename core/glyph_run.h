#pragma once
// A line of text put together from glyphs rasterised one at a time, as a font that
// keeps a cache of its glyphs draws it: each glyph at the pen position rounded to a
// whole pixel, the pen moving on by the glyph's advance and the pair's kerning, and
// edges that overlap adding their coverage.

#include <cstdint>
#include <span>

#include "core/text_font.h"

namespace quarn {

struct GlyphImage {
    double advance = 0;     // how far the pen moves on after it alone, in pixels
    int32_t left = 0;       // the coverage's left edge, from the pen position
    TextCoverage coverage;  // its rows start at the line's top
};

struct GlyphInRun {
    const GlyphImage* glyph = nullptr;
    double advance = 0;  // the glyph's own, with the kerning between it and the next
};

// The line's box is its advances' sum rounded up by `lineHeight`; whatever of a glyph
// lies outside the box is cut off.
TextCoverage composeGlyphRun(std::span<const GlyphInRun> run, int32_t lineHeight);

}  // namespace quarn
