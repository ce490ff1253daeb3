/*
 * Turns UTF-8 text into a pixel size or a coverage bitmap of 0 and 255, using the glyph table of a
 * bitmap design. Measuring and rendering walk the text through the same visitor, so the width that
 * sizes the buffer equals the distance the pen travels.
 */
#include "core/bitmap_face.h"

#include <algorithm>

#include "core/text_encoding.h"

namespace quarn {

namespace {

// Calls `glyph` with each character's glyph index, in order.
template <typename Visit>
void forEachGlyph(const BitmapFace& face, const std::string& utf8, Visit visit) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char character = readUtf8Char(utf8, at);
        // The length must be at least 1 even for invalid bytes, or the loop would not end.
        at += character.length;
        visit(character.valid ? face.glyphIndex(character.codePoint) : face.design().missingGlyph);
    }
}

}  // namespace

std::size_t BitmapFace::glyphIndex(char32_t codePoint) const {
    const auto glyphs = design_.glyphs;
    // Needs the glyphs sorted by ascending code point; for an absent one the search stops at a
    // neighbour or the end.
    const auto found = std::lower_bound(
        glyphs.begin(), glyphs.end(), codePoint,
        [](const FaceGlyph& glyph, char32_t wanted) { return glyph.codePoint < wanted; });
    if (found == glyphs.end() || found->codePoint != codePoint) return design_.missingGlyph;
    return static_cast<std::size_t>(found - glyphs.begin());
}

void BitmapFace::measure(const std::string& utf8, int32_t& width, int32_t& height) const {
    width = 0;
    forEachGlyph(*this, utf8,
                 [this, &width](std::size_t index) { width += design_.glyphs[index].width; });
    // Empty text has width 0 but still the full cell height.
    height = design_.cellHeight;
}

TextCoverage BitmapFace::render(const std::string& utf8) const {
    TextCoverage text;
    measure(utf8, text.width, text.height);
    text.alpha.assign(static_cast<std::size_t>(text.width) * static_cast<std::size_t>(text.height),
                      0);
    int32_t pen = 0;
    forEachGlyph(*this, utf8, [this, &text, &pen](std::size_t index) {
        const int32_t width = design_.glyphs[index].width;
        // Glyphs are stored cellHeight rows each: with 16 rows, glyph 3 starts at row 48.
        const auto rows = design_.rows.subspan(index * static_cast<std::size_t>(design_.cellHeight),
                                               static_cast<std::size_t>(design_.cellHeight));
        for (int32_t y = 0; y < design_.cellHeight; ++y) {
            uint8_t* line = text.alpha.data() + static_cast<std::size_t>(y) * text.width + pen;
            // Bit 0 is the leftmost pixel, so a row of 5 sets columns 0 and 2.
            for (int32_t x = 0; x < width; ++x)
                if ((rows[static_cast<std::size_t>(y)] >> x) & 1u) line[x] = 255;
        }
        pen += width;
    });
    return text;
}

}  // namespace quarn
