/*
 * Checks the font that openReadoutFont returns: measure and render must agree on a text's size,
 * and the coverage must be ink on an empty background. Drawing a text again must give the same
 * result, however many others came between. Each test opens its own font and stops at once if
 * there is none.
 */
#include "homes/sdl/readout_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quarn::testing {
namespace {

TEST(ReadoutFont, RendersTextAsLargeAsItMeasuresWithGlyphsOnABlankBackground) {
    const std::unique_ptr<TextFont> font = openReadoutFont();
    ASSERT_NE(font, nullptr);

    int32_t width = 0;
    int32_t height = 0;
    font->measure("FPS: 0", width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    const TextCoverage text = font->render("FPS: 0");
    EXPECT_EQ(text.width, width);
    EXPECT_EQ(text.height, height);
    ASSERT_EQ(text.alpha.size(), static_cast<std::size_t>(width * height));
    // Most of a line's box is background; an inverted palette would show the opposite.
    const auto background = std::count(text.alpha.begin(), text.alpha.end(), 0);
    // Coverage runs from 0 to 255, so 192 takes in pixels at least about three quarters covered
    // and leaves out faint edges.
    const auto solid = std::count_if(text.alpha.begin(), text.alpha.end(),
                                     [](uint8_t coverage) { return coverage >= 192; });
    EXPECT_GT(solid, 0);
    EXPECT_GT(background, 2 * solid);
}

TEST(ReadoutFont, LongerTextIsWiderAndEmptyTextHasNoWidth) {
    const std::unique_ptr<TextFont> font = openReadoutFont();
    ASSERT_NE(font, nullptr);
    int32_t shortWidth = 0;
    int32_t longWidth = 0;
    int32_t height = 0;
    font->measure("X:   0", shortWidth, height);
    font->measure("X:   -1234,56789012345", longWidth, height);
    EXPECT_GT(longWidth, shortWidth);

    const TextCoverage empty = font->render("");
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.alpha.empty());
}

TEST(ReadoutFont, TextsDrawnAgainLookTheSameAfterManyOthers) {
    const std::unique_ptr<TextFont> font = openReadoutFont();
    ASSERT_NE(font, nullptr);
    const TextCoverage first = font->render("Y:   369,014831542969");
    // These 200 different texts would push the first one out of a small cache, if the font keeps
    // one.
    for (int i = 0; i < 200; ++i) font->render("H:   " + std::to_string(i));
    // The first pass asks after the crowd of other texts, the second right after the first, so a
    // text drawn afresh and one possibly kept are both compared.
    for (int pass = 0; pass < 2; ++pass) {
        const TextCoverage again = font->render("Y:   369,014831542969");
        EXPECT_EQ(again.width, first.width);
        EXPECT_EQ(again.height, first.height);
        EXPECT_EQ(again.alpha, first.alpha);
        int32_t width = 0, height = 0;
        font->measure("Y:   369,014831542969", width, height);
        EXPECT_EQ(width, first.width);
    }
}

}  // namespace
}  // namespace quarn::testing
