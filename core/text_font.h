#pragma once
// The readout's font, as a home provides it: text rasterised to coverage values,
// drawn by the canvas.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// Coverage of the text's pixels, 0 (background) to 255 (glyph), row-major.
struct TextCoverage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> alpha;
};

class TextFont {
public:
    virtual ~TextFont() = default;
    virtual TextCoverage render(const std::string& utf8) const = 0;
    // Width and height of the text's box without rasterising it.
    virtual void measure(const std::string& utf8, int32_t& width, int32_t& height) const = 0;
};

}  // namespace quarn
