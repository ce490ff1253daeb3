/*
 * Builds a BMP in memory: 54 bytes of headers, then the pixel rows from the bottom up. Numbers are
 * written byte by byte, so the result does not depend on the machine's byte order.
 */
#include "tools/artgen/bmp_writer.h"

#include <cstdint>

namespace quarn::artgen {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Lowest byte first: 2835 is 0x0B13, so its four bytes are 13 0B 00 00.
void putLittleEndian(std::string& out, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string encodeBmp(const Raster& picture) {
    const auto width = static_cast<uint32_t>(picture.width());
    const auto height = static_cast<uint32_t>(picture.height());
    // Rounds three bytes a pixel up to a multiple of four: width 5 needs 15 and gets 16, width 4
    // stays at 12.
    const uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowSize * height;
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    std::string out;
    out.reserve(pixelOffset + pixelBytes);
    out += "BM";
    putLittleEndian(out, pixelOffset + pixelBytes, 4);
    putLittleEndian(out, 0, 4);  // reserved
    putLittleEndian(out, pixelOffset, 4);

    putLittleEndian(out, kInfoHeaderSize, 4);
    putLittleEndian(out, width, 4);
    putLittleEndian(out, height, 4);  // positive: the rows are stored bottom-up
    putLittleEndian(out, 1, 2);       // planes
    putLittleEndian(out, 24, 2);      // bits per pixel
    putLittleEndian(out, 0, 4);       // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, kPixelsPerMetre, 4);
    putLittleEndian(out, kPixelsPerMetre, 4);
    putLittleEndian(out, 0, 4);  // no palette
    putLittleEndian(out, 0, 4);

    // y is signed so that the loop can end by passing below zero.
    for (int32_t y = picture.height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < picture.width(); ++x) {
            const Rgb pixel = picture.at(x, y);
            out.push_back(static_cast<char>(pixel.b));
            out.push_back(static_cast<char>(pixel.g));
            out.push_back(static_cast<char>(pixel.r));
        }
        // Adds the zero to three bytes that bring the row to rowSize.
        out.append(rowSize - width * 3, '\0');
    }
    return out;
}

}  // namespace quarn::artgen
