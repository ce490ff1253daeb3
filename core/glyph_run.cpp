/*
 * Sizes the line in a first pass over the advances, then walks a pen along the same advances in a
 * second and adds each glyph's coverage into the zeroed box.
 */
#include "core/glyph_run.h"

#include <algorithm>
#include <cmath>

#include "core/checked_math.h"

namespace quarn {

TextCoverage composeGlyphRun(std::span<const GlyphInRun> run, int32_t lineHeight) {
    double width = 0;
    for (const GlyphInRun& placed : run) width += placed.advance;
    TextCoverage line;
    line.width = std::max(truncToInt32(std::ceil(width)), 0);
    line.height = std::max(lineHeight, 0);
    line.alpha.assign(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height),
                      0);

    double pen = 0;
    for (const GlyphInRun& placed : run) {
        const TextCoverage& source = placed.glyph->coverage;
        // Only the origin is rounded; the pen keeps its fraction, so rounding errors do not pile
        // up along the line. A pen at 2.5 gives floor(3.0) = 3.
        const int64_t originX = int64_t{truncToInt32(std::floor(pen + 0.5))} + placed.glyph->left;
        pen += placed.advance;
        const int64_t firstX = std::max<int64_t>(originX, 0);
        const int64_t endX = std::min<int64_t>(originX + source.width, line.width);
        const int32_t rows = std::min(source.height, line.height);
        for (int32_t y = 0; y < rows; ++y) {
            const uint8_t* from = source.alpha.data() + static_cast<std::size_t>(y) *
                                                            static_cast<std::size_t>(source.width);
            uint8_t* to = line.alpha.data() +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(line.width);
            // Since firstX is never below originX, x - originX cannot go negative; a glyph wholly
            // outside the box gives an empty range.
            for (int64_t x = firstX; x < endX; ++x) {
                const int sum = to[x] + from[x - originX];
                // Overlaps saturate: 200 + 100 becomes 255, where a plain cast would wrap to 44.
                to[x] = static_cast<uint8_t>(std::min(sum, 255));
            }
        }
    }
    return line;
}

}  // namespace quarn
