#include "core/canvas.h"

#include <algorithm>
#include <limits>

#include "core/back_surface.h"
#include "core/text_font.h"

namespace quarn {

namespace {

// The box a character takes when no font could be opened.
constexpr int32_t kFallbackCharWidth = 6;
constexpr int32_t kFallbackCharHeight = 13;

// Fills the part of a rectangle (right and bottom exclusive) that lies on the surface;
// 64-bit bounds take any 32-bit corner plus or minus one.
void fillClipped(BackSurface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 Pixel colour) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, kSurfaceWidth);
    bottom = std::min<int64_t>(bottom, kSurfaceHeight);
    if (left >= right) return;
    for (int64_t y = top; y < bottom; ++y) {
        Pixel* row = surface.pixels() + y * kSurfaceWidth;
        std::fill(row + left, row + right, colour);
    }
}

uint8_t blendChannel(uint8_t glyph, uint8_t background, uint32_t coverage) {
    return static_cast<uint8_t>((glyph * coverage + background * (255u - coverage) + 127u) / 255u);
}

// Lays the glyph coverage over the surface in the given colour, clipped.
void blendGlyphs(BackSurface& surface, int32_t x, int32_t y, const TextCoverage& coverage,
                 Rgb888 colour) {
    const int64_t firstColumn = std::max<int64_t>(0, -int64_t{x});
    const int64_t endColumn = std::min<int64_t>(coverage.width, int64_t{kSurfaceWidth} - x);
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{y});
    const int64_t endRow = std::min<int64_t>(coverage.height, int64_t{kSurfaceHeight} - y);
    const Pixel solid = rgbTo565(colour.r, colour.g, colour.b);
    for (int64_t row = firstRow; row < endRow; ++row) {
        const uint8_t* alpha = coverage.alpha.data() + row * coverage.width;
        Pixel* destRow = surface.pixels() + (y + row) * kSurfaceWidth;
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            const uint32_t a = alpha[column];
            if (a == 0) continue;
            Pixel& dest = destRow[x + column];
            if (a == 255) {
                dest = solid;
                continue;
            }
            const Rgb888 under = widen565(dest);
            dest = rgbTo565(blendChannel(colour.r, under.r, a), blendChannel(colour.g, under.g, a),
                            blendChannel(colour.b, under.b, a));
        }
    }
}

// Characters, not bytes, of a UTF-8 text.
int64_t characterCount(const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
}

}  // namespace

void TCanvas::setBrushColor(int32_t packed) {
    brushColor_ = packed;
    brushStyle_ = BrushStyle::bsSolid;
}

// Like the system's rectangle: the outline runs x1..x2-1, y1..y2-1 and the brush
// fills what lies inside it. An empty or inverted rectangle draws nothing.
void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x2 <= x1 || y2 <= y1) return;
    const int64_t left = x1, top = y1, right = x2, bottom = y2;
    if (brushStyle_ == BrushStyle::bsSolid)
        fillClipped(surface_, left + 1, top + 1, right - 1, bottom - 1, packedTo565(brushColor_));
    const Pixel pen = packedTo565(penColor_);
    fillClipped(surface_, left, top, right, top + 1, pen);
    fillClipped(surface_, left, bottom - 1, right, bottom, pen);
    fillClipped(surface_, left, top, left + 1, bottom, pen);
    fillClipped(surface_, right - 1, top, right, bottom, pen);
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    TextCoverage coverage;
    if (font_)
        coverage = font_->render(text);
    else
        textExtent(text, coverage.width, coverage.height);
    if (brushStyle_ == BrushStyle::bsSolid)
        fillClipped(surface_, x, y, int64_t{x} + coverage.width, int64_t{y} + coverage.height,
                    packedTo565(brushColor_));
    if (!coverage.alpha.empty()) blendGlyphs(surface_, x, y, coverage, packedToRgb(clWindowText));
}

void TCanvas::textExtent(const std::string& text, int32_t& width, int32_t& height) const {
    if (font_) {
        font_->measure(text, width, height);
        return;
    }
    width = static_cast<int32_t>(std::min<int64_t>(characterCount(text) * kFallbackCharWidth,
                                                   std::numeric_limits<int32_t>::max()));
    height = kFallbackCharHeight;
}

}  // namespace quarn
