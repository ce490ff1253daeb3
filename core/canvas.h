#pragma once
// The surface canvas: brush, pen, rectangle and text. Pen and brush keep their
// settings until changed, from one frame to the next.

#include <cstdint>
#include <string>

#include "core/colour.h"

namespace quarn {

class BackSurface;
class TextFont;

enum class BrushStyle { bsSolid, bsClear };

class TCanvas {
public:
    explicit TCanvas(BackSurface& surface) : surface_(surface) {}

    // Setting a brush colour also makes the brush solid.
    void setBrushColor(int32_t packed);
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void setPenColor(int32_t packed) { penColor_ = packed; }
    int32_t brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    int32_t penColor() const { return penColor_; }

    // Interior (x1..x2-1, y1..y2-1 inset by the one-pixel outline) filled with the
    // brush when it is solid, outline drawn with the pen; clipped to the surface.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Text at (x, y) in the canvas font, in the window-text colour, on an opaque box
    // of the brush colour exactly as large as the text (when the brush is solid).
    void TextOut(int32_t x, int32_t y, const std::string& text);

    // Size in pixels that TextOut covers for this text.
    void textExtent(const std::string& text, int32_t& width, int32_t& height) const;

    // The font used by TextOut; null draws the boxes without glyphs.
    void setFont(const TextFont* font) { font_ = font; }

private:
    BackSurface& surface_;
    const TextFont* font_ = nullptr;
    int32_t brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::bsSolid;
    int32_t penColor_ = clBlack;
};

}  // namespace quarn
