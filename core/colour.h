#pragma once
// Packed colours as the level and the canvas use them: 0x00BBGGRR with red in the
// low byte; a negative value names a system colour by its low byte.

#include <cstdint>

namespace quarn {

using Pixel = uint16_t;  // one RGB565 pixel of the back surface

inline constexpr int32_t clBlack = 0x000000;
inline constexpr int32_t clRed = 0x0000FF;
inline constexpr int32_t clWhite = 0xFFFFFF;
inline constexpr int32_t clNone = 0x1FFFFFFF;
inline constexpr int32_t clWindowText = static_cast<int32_t>(0x80000008u);

// 8-bit channels to RGB565, keeping the top bits of each channel.
constexpr Pixel rgbTo565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// RGB565 widened back to 8 bits per channel by repeating the top bits.
struct Rgb888 {
    uint8_t r, g, b;
};
constexpr Rgb888 widen565(Pixel p) {
    const unsigned r5 = (p >> 11) & 31u, g6 = (p >> 5) & 63u, b5 = p & 31u;
    return {static_cast<uint8_t>((r5 << 3) | (r5 >> 2)),
            static_cast<uint8_t>((g6 << 2) | (g6 >> 4)),
            static_cast<uint8_t>((b5 << 3) | (b5 >> 2))};
}

// The packed colour as 8-bit channels: system colours from the classic Windows
// defaults; values above 0xFFFFFF (clNone among them) show their low three bytes.
Rgb888 packedToRgb(int32_t packed);

// The packed colour as the surface's pixel value.
Pixel packedTo565(int32_t packed);

}  // namespace quarn
