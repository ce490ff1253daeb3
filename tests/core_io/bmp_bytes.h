#pragma once
// BMP files built in memory, byte by byte, so each test shows the layout it feeds
// to the loader.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::testing {

struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;  // negative: top row stored first
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0;        // 0 none, 1 RLE8, 2 RLE4
    std::vector<uint32_t> palette;   // 0xRRGGBB, stored as blue, green, red, 0
    std::vector<uint8_t> pixelData;  // as stored in the file, row padding included
};

inline void appendLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendLe32(std::vector<uint8_t>& out, uint32_t value) {
    appendLe16(out, value & 0xFFFF);
    appendLe16(out, value >> 16);
}

// A file header and a 40-byte info header followed by the palette and the pixels.
inline std::vector<uint8_t> bmpBytes(const BmpLayout& layout) {
    const auto paletteBytes = static_cast<uint32_t>(layout.palette.size() * 4);
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    const auto dataSize = static_cast<uint32_t>(layout.pixelData.size());
    std::vector<uint8_t> bytes = {'B', 'M'};
    appendLe32(bytes, dataOffset + dataSize);
    appendLe32(bytes, 0);  // reserved
    appendLe32(bytes, dataOffset);
    appendLe32(bytes, 40);
    appendLe32(bytes, static_cast<uint32_t>(layout.width));
    appendLe32(bytes, static_cast<uint32_t>(layout.height));
    appendLe16(bytes, 1);  // planes
    appendLe16(bytes, layout.bitsPerPixel);
    appendLe32(bytes, layout.compression);
    appendLe32(bytes, dataSize);
    appendLe32(bytes, 2835);  // 72 dpi, horizontally
    appendLe32(bytes, 2835);  // and vertically
    appendLe32(bytes, static_cast<uint32_t>(layout.palette.size()));
    appendLe32(bytes, 0);  // all colours important
    for (const uint32_t colour : layout.palette) {
        appendLe32(bytes, colour & 0xFFFFFF);  // little-endian: blue, green, red, 0
    }
    bytes.insert(bytes.end(), layout.pixelData.begin(), layout.pixelData.end());
    return bytes;
}

inline std::string bmpText(const BmpLayout& layout) {
    const std::vector<uint8_t> bytes = bmpBytes(layout);
    return {bytes.begin(), bytes.end()};
}

// A one-row 24-bit picture of the given colours (0xRRGGBB).
inline BmpLayout rowOfColours(const std::vector<uint32_t>& colours) {
    BmpLayout layout{static_cast<int32_t>(colours.size()), 1, 24, 0, {}, {}};
    for (const uint32_t colour : colours) {
        layout.pixelData.push_back(static_cast<uint8_t>(colour));
        layout.pixelData.push_back(static_cast<uint8_t>(colour >> 8));
        layout.pixelData.push_back(static_cast<uint8_t>(colour >> 16));
    }
    while (layout.pixelData.size() % 4 != 0) layout.pixelData.push_back(0);
    return layout;
}

}  // namespace quarn::testing
