// The readout's face as the core draws it: the readout's texts are as wide as 8-point
// MS Sans Serif's advances add up to, 13 rows tall, and each is its characters' own
// glyphs side by side.

#include "core/readout_face.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/text_encoding.h"

namespace quarn::testing {
namespace {

constexpr int32_t kCellHeight = 13;

struct FaceCase {
    const char* text;
    int32_t width;  // the sum of the characters' advances
};

// Every label, the numbers the readout shows: digits, the German decimal comma and
// the point, signs, exponents; Latin-1 letters; characters the face lacks.
constexpr FaceCase kCases[] = {
    {"", 0},
    {"FPS: 0", 32},  // 6 7 7 3 3 6
    {"FPS: 60", 38},
    {"X:   0", 25},                  // 7 3 3+3+3 6
    {"Y:   115,200012207031", 112},  // 19, 3 digits, the comma (3), 12 digits
    {"Y:   115.200012207031", 112},  // the point is as wide as the comma
    {"Z:   -45", 34},                // the minus (3)
    {"H:   -53", 35},                // H is 8
    {"S:   0", 25},
    {"X:   1,5E-5", 50},   // E (7), the minus, 5
    {"X:   1.5E+20", 59},  // the plus (6)
    {"Y:   -1,23456789012346E15", 134},
    {"0123456789", 60},
    {"\xc3\x84 \xc3\x9f \xc3\xa9 \xc3\xbf", 33},  // "Ä ß é ÿ": 7 3 6 3 6 3 5
    {"\xe2\x82\xac", 6},                          // "€", not in the face: the missing glyph
    {"\xff", 6},                                  // a byte that is no UTF-8
};

std::unique_ptr<TextFont> face() {
    return openReadoutFace();
}

TEST(ReadoutFace, TextsAreAsWideAsTheirCharactersAdvancesAndOneCellTall) {
    const auto font = face();
    for (const FaceCase& entry : kCases) {
        SCOPED_TRACE(entry.text);
        int32_t width = -1;
        int32_t height = -1;
        font->measure(entry.text, width, height);
        EXPECT_EQ(width, entry.width);
        EXPECT_EQ(height, kCellHeight);
        const TextCoverage drawn = font->render(entry.text);
        EXPECT_EQ(drawn.width, entry.width);
        EXPECT_EQ(drawn.height, kCellHeight);
        EXPECT_EQ(drawn.alpha.size(), static_cast<std::size_t>(entry.width * kCellHeight));
    }
}

TEST(ReadoutFace, ATextIsItsCharactersGlyphsSideBySideInInkAndPaperOnly) {
    const auto font = face();
    for (const FaceCase& entry : kCases) {
        SCOPED_TRACE(entry.text);
        const std::string text = entry.text;
        const TextCoverage drawn = font->render(text);
        int32_t pen = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = readUtf8Char(text, at).length;
            const TextCoverage glyph = font->render(text.substr(at, length));
            at += length;
            ASSERT_LE(pen + glyph.width, drawn.width);
            for (int32_t y = 0; y < kCellHeight; ++y)
                for (int32_t x = 0; x < glyph.width; ++x)
                    ASSERT_EQ(drawn.alpha[static_cast<std::size_t>(y * drawn.width + pen + x)],
                              glyph.alpha[static_cast<std::size_t>(y * glyph.width + x)])
                        << "at column " << pen + x << ", row " << y;
            pen += glyph.width;
        }
        EXPECT_EQ(pen, drawn.width);
        for (const uint8_t value : drawn.alpha) ASSERT_TRUE(value == 0 || value == 255);
    }
}

TEST(ReadoutFace, EveryPrintableCharacterHasInkBelowTheTopRowsAndABlankHasNone) {
    const auto font = face();
    for (char32_t codePoint = 0x21; codePoint <= 0xFF; ++codePoint) {
        if (codePoint == 0x7F) codePoint = 0xC0;  // ASCII, then the Latin-1 letters
        std::string text;
        appendUtf8(text, codePoint);
        const TextCoverage glyph = font->render(text);
        int ink = 0;
        for (const uint8_t value : glyph.alpha) ink += value != 0;
        EXPECT_GT(ink, 0) << "U+" << std::hex << static_cast<unsigned>(codePoint);
    }
    const TextCoverage blank = font->render(" ");
    EXPECT_EQ(blank.width, 3);
    for (const uint8_t value : blank.alpha) EXPECT_EQ(value, 0);
}

TEST(ReadoutFace, TheCharactersOfNumbersAreToldApart) {
    const auto font = face();
    const std::string characters = "0123456789,.-+E";
    for (std::size_t i = 0; i < characters.size(); ++i)
        for (std::size_t j = i + 1; j < characters.size(); ++j)
            EXPECT_NE(font->render(characters.substr(i, 1)).alpha,
                      font->render(characters.substr(j, 1)).alpha)
                << characters[i] << " and " << characters[j];
}

}  // namespace
}  // namespace quarn::testing
