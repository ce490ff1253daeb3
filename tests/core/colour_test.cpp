#include "core/colour.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quarn {
namespace {

struct ColourCase {
    int32_t packed;
    Pixel expected;
};

class PackedColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PackedColourTest, ConvertsToTheSurfaceFormat) {
    EXPECT_EQ(packedTo565(GetParam().packed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PackedColourTest,
    ::testing::Values(
        ColourCase{clRed, 0xF800}, ColourCase{0x00FF00, 0x07E0}, ColourCase{0xFF0000, 0x001F},
        ColourCase{clBlack, 0x0000}, ColourCase{clWhite, 0xFFFF},
        ColourCase{0x070307, 0x0000},  // below one step of every channel
        ColourCase{0x102030, rgbTo565(0x30, 0x20, 0x10)},
        // Above 0xFFFFFF only the low three bytes count.
        ColourCase{clNone, 0xFFFF}, ColourCase{0x7F0000FF, 0xF800},
        // System colours of the classic scheme.
        ColourCase{clWindowText, 0x0000},
        ColourCase{static_cast<int32_t>(0x80000005u), 0xFFFF},                   // clWindow
        ColourCase{static_cast<int32_t>(0x8000000Fu), rgbTo565(192, 192, 192)},  // clBtnFace
        ColourCase{static_cast<int32_t>(0x80000001u), rgbTo565(0, 128, 128)},    // clBackground
        ColourCase{static_cast<int32_t>(0x80000018u),
                   rgbTo565(255, 255, 225)},  // clInfoBk, the last one
        // Numbers beyond the table show black.
        ColourCase{static_cast<int32_t>(0x80000019u), 0x0000},
        ColourCase{static_cast<int32_t>(0x800000FFu), 0x0000}, ColourCase{-1, 0x0000},
        ColourCase{-256, rgbTo565(192, 192, 192)}));

TEST(PackedColour, RgbKeepsAllEightBitsOfEachChannel) {
    const Rgb888 rgb = packedToRgb(0x00C08040);
    EXPECT_EQ(rgb.r, 0x40);
    EXPECT_EQ(rgb.g, 0x80);
    EXPECT_EQ(rgb.b, 0xC0);
}

}  // namespace
}  // namespace quarn
