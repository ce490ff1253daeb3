/*
 * Lays glyphs out on one line with composeGlyphRun and compares the coverage it returns. The pen
 * starts at 0 and moves by each glyph's advance plus kerning; a glyph is placed at the rounded pen
 * plus its left offset. The box is as wide as the sum of the moves rounded up, and coverage
 * outside it is dropped.
 */
#include "core/glyph_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quarn {
namespace {

GlyphImage glyph(double advance, int32_t left, std::vector<uint8_t> row) {
    GlyphImage image;
    image.advance = advance;
    image.left = left;
    // The width is read before the move below takes the contents out of row.
    image.coverage.width = static_cast<int32_t>(row.size());
    image.coverage.height = 1;
    image.coverage.alpha = std::move(row);
    return image;
}

// The glyphs in a run, each moving the pen by its advance and its kerning to the next.
std::vector<GlyphInRun> runOf(const std::vector<GlyphImage>& glyphs,
                              const std::vector<double>& kernings = {}) {
    // The run points into glyphs instead of copying them, so that vector has to outlive it.
    std::vector<GlyphInRun> run;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        run.push_back({&glyphs[i], glyphs[i].advance + (i < kernings.size() ? kernings[i] : 0)});
    return run;
}

TEST(ComposeGlyphRun, PlacesEachGlyphAtTheRoundedPenAndCutsItToTheLine) {
    const struct {
        const char* name;
        std::vector<GlyphImage> glyphs;
        int32_t width;
        std::vector<uint8_t> row;
        std::vector<double> kernings = {};
    } cases[] = {
        {"pen rounded, box the advances' sum rounded up",
         {glyph(2.6, 0, {9}), glyph(2.6, 0, {8}), glyph(0.3, 0, {7})},
         6,
         {9, 0, 0, 8, 0, 7}},
        {"half a pixel rounds up", {glyph(0.5, 0, {0}), glyph(1, 0, {5})}, 2, {0, 5}},
        {"kerning moves the next glyph and narrows the box",
         {glyph(3, 0, {9}), glyph(3, 0, {8})},
         5,
         {9, 0, 8, 0, 0},
         {-1.2}},
        {"a left bearing moves the coverage",
         {glyph(3, 0, {}), glyph(3, -1, {1, 2, 3})},
         6,
         {0, 0, 1, 2, 3, 0}},
        {"ink before the line's start is cut", {glyph(3, -1, {1, 2, 3})}, 3, {2, 3, 0}},
        {"ink after the line's end is cut", {glyph(2, 0, {1, 2, 3, 4})}, 2, {1, 2}},
        {"overlapping edges add up, to 255 at most",
         {glyph(1, 0, {100, 200}), glyph(1, 0, {50, 100})},
         2,
         {100, 250}},
        {"overlap saturates", {glyph(1, 0, {0, 200}), glyph(1, 0, {100})}, 2, {0, 255}},
        {"no glyphs", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextCoverage line = composeGlyphRun(runOf(c.glyphs, c.kernings), 1);
        EXPECT_EQ(line.width, c.width);
        EXPECT_EQ(line.height, 1);
        EXPECT_EQ(line.alpha, c.row);
    }
}

TEST(ComposeGlyphRun, KeepsTheLinesHeightWhateverTheGlyphsHeight) {
    GlyphImage tall = glyph(2, 0, {1, 2, 3, 4, 5, 6});
    tall.coverage.width = 2;
    tall.coverage.height = 3;  // rows {1,2} {3,4} {5,6}
    const std::vector<GlyphImage> glyphs{tall};
    const std::vector<GlyphInRun> run = runOf(glyphs);
    // Too few rows cut the glyph at the bottom; too many add empty ones, here the last two zeros.
    EXPECT_EQ(composeGlyphRun(run, 2).alpha, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(composeGlyphRun(run, 4).alpha, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));
}

}  // namespace
}  // namespace quarn
