/*
 * Loads a whole dump into memory and turns it into a top-to-bottom array of pixels. readXwd takes
 * the layout from big-endian 32-bit header words, checks that the file is long enough for the rows
 * it announces, then builds each pixel from its bytes and scales its three masked parts to 8 bits.
 * Unsupported or short input ends in std::runtime_error, so a caller gets a full Screenshot or
 * none.
 */
#pragma once
// X window dumps (xwd -root) of a test's screen, read as 0xRRGGBB pixels; for the
// tests that compare what the game shows with what it should show.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarn::testing {

struct Screenshot {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB

    uint32_t at(uint32_t x, uint32_t y) const { return rgb.at(static_cast<size_t>(y) * width + x); }
};

// Each byte is widened before the shift, since a uint8_t would become a signed int and a shift by
// 24 could reach its sign bit.
inline uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    if (offset + 4 > bytes.size()) throw std::runtime_error("truncated xwd file");
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// Scales the masked bits to 0..255, rounding down: with mask 0xF800 the value 31 gives 255 and 16
// gives 131.
inline uint32_t channel(uint32_t pixel, uint32_t mask) {
    // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0) return 0;
    const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const uint32_t maximum = mask >> std::countr_zero(mask);
    return value * 255 / maximum;
}

inline Screenshot readXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, so the first field call throws.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto field = [&](int index) { return bigEndian32(bytes, static_cast<size_t>(index) * 4); };
    const uint32_t headerSize = field(0), format = field(2), bitsPerPixel = field(11);
    if (field(1) != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24))
        throw std::runtime_error("unsupported xwd file " + path);
    Screenshot shot;
    shot.width = field(4);
    shot.height = field(5);
    const bool lsbFirst = field(7) == 0;
    const uint32_t bytesPerLine = field(12), redMask = field(14), greenMask = field(15),
                   blueMask = field(16), colours = field(19);
    // The pixels come after the header and a colour table of 12 bytes per entry.
    const size_t pixelsStart = headerSize + static_cast<size_t>(colours) * 12;
    if (pixelsStart + static_cast<size_t>(bytesPerLine) * shot.height > bytes.size())
        throw std::runtime_error("truncated xwd file " + path);
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    shot.rgb.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (uint32_t y = 0; y < shot.height; ++y) {
        for (uint32_t x = 0; x < shot.width; ++x) {
            const uint8_t* p = &bytes[pixelsStart + y * bytesPerLine + x * bytesPerPixel];
            uint32_t pixel = 0;
            // Bytes 11 22 33 (hex) become 0x332211 when lsbFirst, otherwise 0x112233.
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                pixel |= uint32_t{p[b]} << (lsbFirst ? 8 * b : 8 * (bytesPerPixel - 1 - b));
            shot.rgb.push_back(channel(pixel, redMask) << 16 | channel(pixel, greenMask) << 8 |
                               channel(pixel, blueMask));
        }
    }
    return shot;
}

}  // namespace quarn::testing
