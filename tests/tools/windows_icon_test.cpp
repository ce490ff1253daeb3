// The game's icon as a Windows .ico: read back entry by entry, each size is the
// tank icon's pixels.

#include "tools/artgen/windows_icon.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "png_reading.h"
#include "tools/artgen/tank_icon.h"

namespace quarn::artgen {
namespace {

// Joins count bytes, lowest first in the file, by shifting them in from the last: bytes 00 01 give
// 256. count is at most 4, since the result has 32 bits.
uint32_t get(const std::string& bytes, std::size_t at, int count) {
    // A truncated icon ends the test with an exception instead of reading outside the string.
    if (at + static_cast<std::size_t>(count) > bytes.size())
        throw std::out_of_range("read past the end of the icon");
    uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct Entry {
    int32_t width, height;
    uint32_t planes, bits, bytes, offset;
};

// Reads the six-byte header, then one 16-byte entry per picture, so the second entry starts at 22.
// Mismatches are recorded but do not stop the reading.
std::vector<Entry> directory(const std::string& ico) {
    EXPECT_EQ(get(ico, 0, 2), 0u) << "reserved";
    EXPECT_EQ(get(ico, 2, 2), 1u) << "an icon";
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < get(ico, 4, 2); ++i) {
        const std::size_t at = 6 + 16 * i;
        // One byte cannot hold 256, so that edge is stored as 0.
        const auto edge = [](uint32_t byte) { return byte == 0 ? 256 : int32_t(byte); };
        entries.push_back({edge(get(ico, at, 1)), edge(get(ico, at + 1, 1)), get(ico, at + 4, 2),
                           get(ico, at + 6, 2), get(ico, at + 8, 4), get(ico, at + 12, 4)});
        EXPECT_EQ(get(ico, at + 2, 1), 0u) << "no palette";
    }
    return entries;
}

// A 32-bit icon bitmap to RGBA rows from the top, checking its transparency mask.
std::vector<uint8_t> bitmapPixels(const std::string& data, int32_t size) {
    EXPECT_EQ(get(data, 0, 4), 40u) << "header size";
    EXPECT_EQ(int32_t(get(data, 4, 4)), size);
    // The header's height counts the colour rows and the mask rows together: a 16-pixel icon says
    // 32.
    EXPECT_EQ(int32_t(get(data, 8, 4)), size * 2) << "colour and mask";
    EXPECT_EQ(get(data, 14, 2), 32u) << "bits a pixel";
    EXPECT_EQ(get(data, 16, 4), 0u) << "compression";
    const auto edge = static_cast<std::size_t>(size);
    // One bit a pixel, rounded up to whole 32-bit words: 16 pixels take 4 bytes, 48 take 8.
    const std::size_t maskRow = (edge + 31) / 32 * 4;
    EXPECT_EQ(data.size(), 40 + edge * edge * 4 + maskRow * edge);
    std::vector<uint8_t> rgba(edge * edge * 4);
    for (std::size_t y = 0; y < edge; ++y) {
        for (std::size_t x = 0; x < edge; ++x) {
            // Rows are stored from the bottom, so picture row 0 is read from stored row edge - 1,
            // after the 40-byte header.
            const std::size_t at = 40 + ((edge - 1 - y) * edge + x) * 4;
            uint8_t* p = &rgba[(y * edge + x) * 4];
            // Stored as blue, green, red, alpha; swapped here into RGBA.
            p[0] = uint8_t(data[at + 2]), p[1] = uint8_t(data[at + 1]);
            p[2] = uint8_t(data[at]), p[3] = uint8_t(data[at + 3]);
            // The mask follows all the colour rows and is bottom-up too. The leftmost pixel is a
            // byte's highest bit: x = 10 reads bit 5 of the row's byte 1.
            const std::size_t maskAt = 40 + edge * edge * 4 + (edge - 1 - y) * maskRow + x / 8;
            const bool transparent = (uint8_t(data[maskAt]) >> (7 - x % 8)) & 1;
            // Only an alpha of exactly 0 may be masked out; partly transparent pixels keep a clear
            // mask bit.
            EXPECT_EQ(transparent, p[3] == 0) << "mask at " << x << ", " << y;
        }
    }
    return rgba;
}

TEST(WindowsIcon, HoldsTheTankIconIn16_32_48And256Pixels) {
    const GeneratedFile file = windowsTankIcon();
    EXPECT_EQ(file.path, "quarn.ico");
    const std::vector<Entry> entries = directory(file.bytes);
    ASSERT_EQ(entries.size(), kWindowsIconSizes.size());
    // Where the next picture must start. The first comes right after the directory, at 70 when
    // there are four entries.
    std::size_t end = 6 + 16 * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const int32_t size = kWindowsIconSizes[i];
        SCOPED_TRACE("size " + std::to_string(size));
        EXPECT_EQ(entry.width, size);
        EXPECT_EQ(entry.height, size);
        EXPECT_EQ(entry.planes, 1u);
        EXPECT_EQ(entry.bits, 32u);
        EXPECT_EQ(entry.offset, end) << "pictures follow each other";
        end = entry.offset + entry.bytes;
        // Stops here on a bad range, before substr is asked for it.
        ASSERT_LE(end, file.bytes.size());
        const std::string data = file.bytes.substr(entry.offset, entry.bytes);
        if (size == 256) {
            ASSERT_TRUE(data.starts_with("\x89PNG")) << "the large icon is a PNG";
            const testing::DecodedPng png = testing::decodePng(data);
            EXPECT_EQ(png.width, size);
            EXPECT_EQ(png.rgba, tankIconPixels(size));
        } else {
            EXPECT_EQ(bitmapPixels(data, size), tankIconPixels(size));
        }
    }
    // Nothing may trail the last picture.
    EXPECT_EQ(end, file.bytes.size());
}

TEST(WindowsIcon, MaskRowsArePaddedToFourBytes) {
    // 33 pixels need five mask bytes a row, padded to eight; the right column is
    // transparent, the rest opaque.
    std::vector<uint8_t> rgba(33 * 33 * 4, 200);
    // Only alpha is cleared. The colour stays 200, so the comparison below also needs the colour
    // under transparent pixels to survive.
    for (std::size_t y = 0; y < 33; ++y) rgba[(y * 33 + 32) * 4 + 3] = 0;
    const std::string ico = encodeIco({{33, rgba}});
    const std::vector<Entry> entries = directory(ico);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(bitmapPixels(ico.substr(entries[0].offset, entries[0].bytes), 33), rgba);
}

// The first two cases have pixel data of the right length, so only the size can be refused. The
// third has a valid size but 768 bytes where 1024 are needed.
TEST(WindowsIcon, RejectsSizesWindowsCannotHoldAndPixelsThatDoNotFit) {
    EXPECT_THROW(encodeIco({{0, {}}}), std::invalid_argument);
    EXPECT_THROW(encodeIco({{257, std::vector<uint8_t>(257 * 257 * 4)}}), std::invalid_argument);
    EXPECT_THROW(encodeIco({{16, std::vector<uint8_t>(16 * 16 * 3)}}), std::invalid_argument);
}

}  // namespace
}  // namespace quarn::artgen
