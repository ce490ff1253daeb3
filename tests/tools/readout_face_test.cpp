// The readout's face as quarn-artgen draws it: a glyph for every printable ASCII
// character and every Latin-1 letter, each as wide as 8-point MS Sans Serif's advance,
// its ink inside the cell, and a header that declares them all.

#include "tools/artgen/readout_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarn::artgen {
namespace {

std::vector<char32_t> coveredCharacters() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) characters.push_back(c);
    for (char32_t c = 0xC0; c <= 0xFF; ++c) characters.push_back(c);  // with × and ÷
    return characters;
}

TEST(ReadoutFaceArt, EveryCharacterHasAGlyphOfTheFontsAdvance) {
    const std::vector<FaceCell> cells = readoutFaceCells();
    for (const char32_t c : coveredCharacters()) {
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [c](const FaceCell& each) { return each.codePoint == c; });
        ASSERT_NE(cell, cells.end()) << "no glyph for U+" << std::hex << unsigned{c};
        EXPECT_EQ(cell->width, msSansSerifAdvance(c)) << "U+" << std::hex << unsigned{c};
    }
}

TEST(ReadoutFaceArt, GlyphsAreSortedWithTheMissingGlyphAndInkOnlyInsideTheirAdvance) {
    const std::vector<FaceCell> cells = readoutFaceCells();
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.codePoint < b.codePoint;
    }));
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                            [](const FaceCell& cell) { return cell.codePoint == kMissingGlyph; }));
    for (const FaceCell& cell : cells)
        for (const uint16_t row : cell.rows)
            EXPECT_EQ(row >> cell.width, 0) << "U+" << std::hex << unsigned{cell.codePoint};
}

TEST(ReadoutFaceArt, TheHeaderDeclaresEveryGlyphAndTheFace) {
    const GeneratedFile header = readoutFaceHeader();
    EXPECT_EQ(header.path, "quarn_readout_face.h");
    EXPECT_NE(header.bytes.find("CC0-1.0"), std::string::npos);
    EXPECT_NE(header.bytes.find("kReadoutFace{13, 11,"), std::string::npos);
    std::size_t declared = 0;
    for (std::size_t at = header.bytes.find("    {0x"); at != std::string::npos;
         at = header.bytes.find("    {0x", at + 1))
        ++declared;
    EXPECT_EQ(declared, readoutFaceCells().size());
}

}  // namespace
}  // namespace quarn::artgen
