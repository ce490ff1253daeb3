/*
 * Checks how a report text of any length is cut into a few lines that fit a box. shapeReportLines
 * gets the text, a width, a line limit and a function that measures a piece of text, so the tests
 * need no font and choose their own units. A table fixes the exact lines, a second test tries many
 * widths with uneven characters, and a third adds up the bytes measured to bound the work.
 */
#include "homes/sdl/linux/report_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_encoding.h"

namespace quarn {
namespace {

using ::testing::ElementsAreArray;

// One unit a character, as in a box of fixed-width text.
int32_t characters(std::string_view utf8) {
    // Counts the bytes that do not continue a character (binary 10xxxxxx): "ü" has two bytes and
    // the ellipsis three, yet both count as one.
    return static_cast<int32_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Steps from character to character by the decoded length and stops at the first one that does not
// decode, so a line cut inside a character fails.
bool validUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char next = readUtf8Char(text, at);
        if (!next.valid) return false;
        at += next.length;
    }
    return true;
}

struct ShapeCase {
    const char* name;
    std::string text;
    int32_t maxWidth;
    int32_t maxLines;
    std::vector<std::string> lines;
};

TEST(ShapeReportLines, WrapsAndShortensAsTheTableSays) {
    const std::string digits(200000, '7');
    // Room for the ellipsis comes out of the last line: "aaa bbb" would just fit a width of 7, but
    // as more text follows, its last "b" goes and "aaa bb…" remains.
    const ShapeCase cases[] = {
        {"fits as it is", "Ungültiges Bitmap.", 40, 3, {"Ungültiges Bitmap."}},
        {"broken at blanks",
         "'12a' ist kein gültiger Integerwert.",
         16,
         4,
         {"'12a' ist kein", "gültiger", "Integerwert."}},
        {"a blank just past the width", "abcd efgh", 4, 3, {"abcd", "efgh"}},
        {"a word too wide is broken inside", "0123456789 ab", 4, 5, {"0123", "4567", "89", "ab"}},
        {"a leading blank stays, a blank at a break goes",
         " Der von ihnen eingegebene",
         10,
         4,
         {" Der von", "ihnen", "eingegeben", "e"}},
        {"line breaks of the text are kept",
         "eins\r\nzwei\rdrei\n\nvier",
         10,
         6,
         {"eins", "zwei", "drei", "", "vier"}},
        {"a huge value: a few lines and the ellipsis",
         "'" + digits + "' ist kein",
         10,
         3,
         {"'777777777", "7777777777", "777777777…"}},
        {"the last line gives way to the ellipsis", "aaa bbb ccc ddd", 7, 1, {"aaa bb…"}},
        {"more lines than allowed", "a\nb\nc", 5, 2, {"a", "b…"}},
        {"breaks and blanks at the end are no more text", "a\n \n", 5, 1, {"a"}},
        {"never cuts a character apart", "äöüäöüäöü", 4, 2, {"äöüä", "öüä…"}},
        {"bytes that are not UTF-8 and controls",
         "a\xFC\tb\xE2\x80",
         10,
         1,
         {"a\uFFFD b\uFFFD\uFFFD"}},
        {"a box too narrow for anything holds a character a line", "abc", 0, 2, {"a", "…"}},
        {"no lines allowed still gives one", "abc def", 3, 0, {"ab…"}},
        {"empty text", "", 10, 3, {""}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = shapeReportLines(c.text, c.maxWidth, c.maxLines, characters);
        EXPECT_THAT(lines, ElementsAreArray(c.lines));
        for (const std::string& line : lines) EXPECT_TRUE(validUtf8(line)) << line;
    }
}

TEST(ShapeReportLines, EveryLineFitsWhateverTheWidthsOfTheCharacters) {
    // Wide "W", narrow "i", a two-unit ellipsis.
    const auto width = [](std::string_view utf8) {
        int32_t units = 0;
        // Adds up byte by byte, with continuation bytes counting nothing: "W i" is 3 + 2 + 1 = 6
        // units.
        for (const char c : utf8)
            units += c == 'W'                                         ? 3
                     : c == 'i'                                       ? 1
                     : (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0
                                                                      : 2;
        return units;
    };
    const std::string text = "WWWiii iWiWiW WWWWWWWWWWWW iiiiiiiiiiiiiiiiiiiiiiii W i W i W";
    // Starts at 3, the width of "W", because a line holds at least one character even when the box
    // is narrower.
    for (int32_t maxWidth = 3; maxWidth <= 40; ++maxWidth) {
        const auto lines = shapeReportLines(text, maxWidth, 4, width);
        ASSERT_LE(lines.size(), 4u);
        for (const std::string& line : lines) EXPECT_LE(width(line), maxWidth) << line;
    }
}

TEST(ShapeReportLines, MeasuresLittleMoreThanTheLinesItShows) {
    // One word without a blank, so no break point is near and a search for one could run through
    // the whole text.
    const std::string huge(2'000'000, '7');
    std::size_t measured = 0;
    const auto counting = [&measured](std::string_view utf8) {
        measured += utf8.size();
        return characters(utf8);
    };
    const auto lines = shapeReportLines(huge, 100, 6, counting);
    ASSERT_EQ(lines.size(), 6u);
    // The limit is 24,000 bytes, 40 times the 600 characters that fit. Measuring the whole text
    // just once would already take 2,000,000.
    EXPECT_LT(measured, 6u * 100 * 40);
}

}  // namespace
}  // namespace quarn
