#include "core/colour.h"

#include <array>

namespace quarn {

namespace {

// The system colours of the classic default scheme ("Windows Standard"), indexed by
// the low byte of a negative packed colour.
constexpr std::array<Rgb888, 25> kSystemColours{{
    {192, 192, 192},  // clScrollBar
    {0, 128, 128},    // clBackground
    {0, 0, 128},      // clActiveCaption
    {128, 128, 128},  // clInactiveCaption
    {192, 192, 192},  // clMenu
    {255, 255, 255},  // clWindow
    {0, 0, 0},        // clWindowFrame
    {0, 0, 0},        // clMenuText
    {0, 0, 0},        // clWindowText
    {255, 255, 255},  // clCaptionText
    {192, 192, 192},  // clActiveBorder
    {192, 192, 192},  // clInactiveBorder
    {128, 128, 128},  // clAppWorkSpace
    {0, 0, 128},      // clHighlight
    {255, 255, 255},  // clHighlightText
    {192, 192, 192},  // clBtnFace
    {128, 128, 128},  // clBtnShadow
    {128, 128, 128},  // clGrayText
    {0, 0, 0},        // clBtnText
    {192, 192, 192},  // clInactiveCaptionText
    {255, 255, 255},  // clBtnHighlight
    {0, 0, 0},        // cl3DDkShadow
    {192, 192, 192},  // cl3DLight
    {0, 0, 0},        // clInfoText
    {255, 255, 225},  // clInfoBk
}};

}  // namespace

Rgb888 packedToRgb(int32_t packed) {
    const auto bits = static_cast<uint32_t>(packed);
    if (packed < 0) {
        // The system has no colour for a number beyond its table; it shows black.
        const uint32_t index = bits & 0xFFu;
        return index < kSystemColours.size() ? kSystemColours[index] : Rgb888{0, 0, 0};
    }
    // Values above 0xFFFFFF, clNone among them, show their low three bytes: the
    // documented choice for colours the level may hold but the display never had.
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16)};
}

Pixel packedTo565(int32_t packed) {
    const Rgb888 rgb = packedToRgb(packed);
    return rgbTo565(rgb.r, rgb.g, rgb.b);
}

}  // namespace quarn
