/*
 * Turns glyphs drawn as text into one-bit cells and writes them out as a C++ header. Plain glyphs
 * are drawn first, accented letters are then composed from those cells, and the sorted result
 * fills two parallel tables, one of glyphs and one of their pixel rows. Mistakes in the drawings
 * raise std::logic_error naming the code point, so a faulty face stops the run instead of being
 * written.
 */
#include "tools/artgen/readout_face.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quarn::artgen {

namespace {

constexpr char32_t kFirstMeasured = 0x20;
// The advances of 8-point MS Sans Serif at 96 dpi, one per character from 0x20 on.
constexpr int32_t kAdvances[] = {
    3, 3, 5,  7, 6,  8, 6, 2, 3, 3, 4, 6, 3,  3, 3, 5, 6, 6, 6, 6, 6, 6,  6, 6, 6,  6, 3,  3,
    6, 6, 6,  6, 11, 7, 7, 7, 8, 7, 6, 8, 8,  3, 5, 7, 6, 9, 8, 8, 7, 8,  8, 7, 7,  8, 7,  11,
    7, 7, 7,  3, 5,  3, 6, 6, 3, 6, 6, 6, 6,  6, 3, 6, 6, 2, 2, 6, 2, 8,  6, 6, 6,  6, 3,  5,
    3, 6, 6,  8, 5,  5, 5, 4, 2, 4, 7, 3, 6,  3, 3, 3, 5, 6, 5, 5, 3, 11, 7, 6, 10, 3, 7,  3,
    3, 3, 3,  4, 4,  6, 5, 6, 3, 9, 5, 6, 10, 3, 5, 7, 3, 3, 6, 6, 6, 6,  2, 6, 3,  9, 4,  6,
    6, 3, 8,  6, 4,  6, 3, 3, 3, 6, 6, 3, 3,  3, 4, 6, 8, 8, 8, 6, 7, 7,  7, 7, 7,  7, 10, 7,
    7, 7, 7,  7, 3,  3, 3, 3, 8, 8, 8, 8, 8,  8, 8, 6, 8, 8, 8, 8, 8, 7,  7, 6, 6,  6, 6,  6,
    6, 6, 10, 6, 6,  6, 6, 6, 2, 4, 4, 4, 6,  6, 6, 6, 6, 6, 6, 6, 6, 6,  6, 6, 6,  5, 6,  5};
constexpr char32_t kLastMeasured = kFirstMeasured + std::size(kAdvances) - 1;
// The 224 entries must reach from 0x20 to 0xFF exactly; one too many or too few would shift the
// advances after it, and the build stops here instead.
static_assert(kLastMeasured == 0xFF);

[[noreturn]] void badDrawing(char32_t codePoint, const char* what) {
    char text[80];
    std::snprintf(text, sizeof text, "readout glyph U+%04X: %s", static_cast<unsigned>(codePoint),
                  what);
    throw std::logic_error(text);
}

// Draws '/'-separated rows of '#' and '.' into the cell from row `top`, from column
// `left`; every row as wide as `width` when that is given.
void drawRows(FaceCell& cell, const char* rows, int32_t top, int32_t left, int32_t width) {
    int32_t y = top;
    for (const char* row = rows; *row != '\0'; ++y) {
        // Length up to the next '/' or, in the last row, up to the end of the string.
        const std::size_t length = std::strcspn(row, "/");
        if (y < 0 || y >= kFaceCellHeight) badDrawing(cell.codePoint, "rows outside the cell");
        // A negative width turns this check off, as accents need, since they are narrower than the
        // cell they are drawn into.
        if (width >= 0 && static_cast<int32_t>(length) != width)
            badDrawing(cell.codePoint, "a row not as wide as the advance");
        for (std::size_t x = 0; x < length; ++x) {
            const int32_t column = left + static_cast<int32_t>(x);
            // Skipping blanks before the column check lets them hang over the cell's edge; only
            // ink must lie inside.
            if (row[x] != '#') continue;
            if (column < 0 || column >= cell.width) badDrawing(cell.codePoint, "ink outside");
            // Bit 0 is the leftmost column, so ".#.#" at column 0 becomes 0x00A. The OR keeps what
            // is already in the row, which lets an accent join its base. A row has 16 bits, which
            // limits how wide a cell's ink can be.
            cell.rows[static_cast<std::size_t>(y)] |= static_cast<uint16_t>(1u << column);
        }
        row += length;
        if (*row == '/') ++row;
    }
}

// Separators plus one: "#.#/.#." has two rows.
int32_t rowCount(const char* rows) {
    return 1 + static_cast<int32_t>(std::count(rows, rows + std::strlen(rows), '/'));
}

// Measures the first row only, which stands for the whole drawing.
int32_t rowWidth(const char* rows) {
    return static_cast<int32_t>(std::strcspn(rows, "/"));
}

// The accent over the base's ink, centred, in the rows above it with one row between
// (a ring may touch a capital); the cedilla under the baseline.
FaceCell accented(const FaceCell& base, int32_t baseTop, const AccentedLetter& letter) {
    FaceCell cell = base;
    cell.codePoint = letter.codePoint;
    uint16_t ink = 0;
    // Merging the rows leaves a bit set for each column that has ink anywhere; the two scans below
    // then find the leftmost and rightmost of them.
    for (const uint16_t row : base.rows) ink |= row;
    int32_t inkLeft = 0;
    while (inkLeft < cell.width && !((ink >> inkLeft) & 1u)) ++inkLeft;
    int32_t inkRight = cell.width - 1;
    while (inkRight > inkLeft && !((ink >> inkRight) & 1u)) --inkRight;

    const char* rows = accentRows(letter.accent);
    const int32_t width = rowWidth(rows);
    // Ink on columns 1 to 5 under an accent three wide gives 1 + (5 - 3) / 2 = 2, so the accent
    // takes columns 2 to 4. The clamp pulls an accent over narrow ink back into the cell, and the
    // max keeps the upper limit from falling below the lower one.
    const int32_t left = std::clamp(inkLeft + (inkRight - inkLeft + 1 - width) / 2, 0,
                                    std::max(cell.width - width, 0));
    // A base starting at row 5 with a two-row accent gives 5 - 1 - 2 = 2: rows 2 and 3 hold the
    // accent and row 4 stays blank. Where there is too little room above, the accent starts at row
    // 0 and the gap shrinks.
    const int32_t top =
        letter.accent == Accent::Cedilla ? kFaceAscent : std::max(baseTop - 1 - rowCount(rows), 0);
    drawRows(cell, rows, top, left, -1);
    return cell;
}

}  // namespace

int32_t msSansSerifAdvance(char32_t codePoint) {
    // The range check guards the table index; -1 tells the caller that no advance is known for
    // this character.
    if (codePoint < kFirstMeasured || codePoint > kLastMeasured) return -1;
    return kAdvances[codePoint - kFirstMeasured];
}

std::vector<FaceCell> readoutFaceCells() {
    std::vector<FaceCell> cells;
    // Holds each drawing's top row at the same index as its cell, so cells must not be reordered
    // or erased until the accents are placed.
    std::vector<int32_t> tops;
    for (const GlyphDrawing& drawing : glyphDrawings()) {
        FaceCell cell;
        cell.codePoint = drawing.codePoint;
        cell.width = rowWidth(drawing.rows);
        const int32_t measured = msSansSerifAdvance(drawing.codePoint);
        // Characters without a measured advance keep the width they were drawn with.
        if (measured >= 0 && measured != cell.width)
            badDrawing(drawing.codePoint, "not as wide as the font's advance");
        drawRows(cell, drawing.rows, drawing.top, 0, cell.width);
        cells.push_back(cell);
        tops.push_back(drawing.top);
    }
    // Limits the search below to drawn glyphs, so an accented letter cannot serve as the base of
    // another.
    const std::size_t drawn = cells.size();
    for (const AccentedLetter& letter : accentedLetters()) {
        std::size_t base = 0;
        while (base < drawn && cells[base].codePoint != letter.base) ++base;
        if (base == drawn) badDrawing(letter.codePoint, "its base is not drawn");
        cells.push_back(accented(cells[base], tops[base], letter));
    }
    // The dotless i's are only bases.
    std::erase_if(cells, [](const FaceCell& cell) {
        // They can go only now that the letters built on them have their own copies of the cells.
        return cell.codePoint == kDotlessNarrowI || cell.codePoint == kDotlessWideI;
    });
    // This order becomes the order of the written tables, so positions in them may be taken only
    // after sorting.
    std::sort(cells.begin(), cells.end(),
              [](const FaceCell& a, const FaceCell& b) { return a.codePoint < b.codePoint; });
    return cells;
}

GeneratedFile readoutFaceHeader() {
    const std::vector<FaceCell> cells = readoutFaceCells();
    // Finds the fallback glyph's position for the design record written at the end. The drawings
    // must include kMissingGlyph, as nothing else stops this search.
    std::size_t missing = 0;
    while (cells[missing].codePoint != kMissingGlyph) ++missing;
    std::string glyphs;
    std::string rows;
    char line[160];
    for (const FaceCell& cell : cells) {
        std::snprintf(line, sizeof line, "    {0x%04X, %d},\n",
                      static_cast<unsigned>(cell.codePoint), cell.width);
        glyphs += line;
        rows += "   ";
        // Rows are written without any index of their own: the cells' rows follow one another in
        // glyph order, so a glyph's position also locates its rows.
        for (const uint16_t row : cell.rows) {
            std::snprintf(line, sizeof line, " 0x%03X,", unsigned{row});
            rows += line;
        }
        rows += "\n";
    }
    std::string text =
        "#pragma once\n"
        "// Written by quarn-artgen: the readout's face, one-bit glyphs in cells of 8-point\n"
        "// MS Sans Serif's metrics on a 96 dpi screen. CC0-1.0, like the rest of the art.\n\n"
        "#include \"core/bitmap_face.h\"\n\n"
        "namespace quarn {\n\n"
        "inline constexpr FaceGlyph kReadoutFaceGlyphs[] = {\n" +
        glyphs +
        "};\n\n"
        "inline constexpr uint16_t kReadoutFaceRows[] = {\n" +
        rows + "};\n\n";
    // The values are positional and must follow the member order of BitmapFaceDesign: cell height,
    // ascent, the two tables, then the fallback's position.
    text += "inline constexpr BitmapFaceDesign kReadoutFace{" + std::to_string(kFaceCellHeight) +
            ", " + std::to_string(kFaceAscent) + ", kReadoutFaceGlyphs, kReadoutFaceRows, " +
            std::to_string(missing) + "};\n\n";
    text += "}  // namespace quarn\n";
    return {"quarn_readout_face.h", text};
}

}  // namespace quarn::artgen
