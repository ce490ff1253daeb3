// PNG encoding: what is encoded reads back the same, with or without alpha.

#include "tools/png/png_encoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "png_reading.h"

namespace quarn::png {
namespace {

// Encodes small pixel arrays with encodePng and reads them back with decodePng, which returns four
// bytes a pixel whatever the file holds. The RGB case therefore compares three source bytes with
// the first three of each four and expects 255 as the fourth, while the RGBA case can compare the
// arrays whole. The other tests require equal bytes for equal input and a refusal when the size
// and the data disagree.
TEST(PngEncoder, RgbPixelsReadBackOpaque) {
    const std::vector<uint8_t> pixels{255, 0, 0, 0,   255, 0,   0, 0, 255,  // top row
                                      1,   2, 3, 250, 251, 252, 9, 8, 7};   // bottom row
    const testing::DecodedPng png = testing::decodePng(encodePng(3, 2, PixelFormat::Rgb, pixels));
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 2);
    EXPECT_FALSE(png.hasAlpha);
    for (size_t pixel = 0; pixel < 6; ++pixel) {
        for (size_t channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(png.rgba[pixel * 4 + channel], pixels[pixel * 3 + channel])
                << "pixel " << pixel << " channel " << channel;
        }
        EXPECT_EQ(png.rgba[pixel * 4 + 3], 255) << "pixel " << pixel;
    }
}

TEST(PngEncoder, RgbaPixelsKeepTheirAlpha) {
    const std::vector<uint8_t> pixels{10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255};
    const testing::DecodedPng png = testing::decodePng(encodePng(1, 3, PixelFormat::Rgba, pixels));
    EXPECT_TRUE(png.hasAlpha);
    EXPECT_EQ(png.rgba, pixels);
}

TEST(PngEncoder, SamePixelsGiveTheSameBytes) {
    const std::vector<uint8_t> pixels(16 * 16 * 4, 77);
    EXPECT_EQ(encodePng(16, 16, PixelFormat::Rgba, pixels),
              encodePng(16, 16, PixelFormat::Rgba, pixels));
}

TEST(PngEncoder, RefusesPixelsThatDoNotFillThePicture) {
    const std::vector<uint8_t> sixPixels(18, 0);
    // The 18 bytes fit neither picture: 2 x 2 in RGB needs 12 and 2 x 3 in RGBA needs 24. The last
    // case has a width of zero.
    EXPECT_THROW(encodePng(2, 2, PixelFormat::Rgb, sixPixels), std::invalid_argument);
    EXPECT_THROW(encodePng(2, 3, PixelFormat::Rgba, sixPixels), std::invalid_argument);
    EXPECT_THROW(encodePng(0, 6, PixelFormat::Rgb, sixPixels), std::invalid_argument);
}

}  // namespace
}  // namespace quarn::png
