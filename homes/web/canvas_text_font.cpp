#include "homes/web/canvas_text_font.h"

#include <emscripten/emscripten.h>

#include <string>
#include <unordered_map>

// clang-format off
// The canvas's default font on the game's home platform: 8 points at 96 dpi. A
// canvas of its own draws black text on transparent pixels, so the alpha channel
// is the glyph coverage; the box is the advance width by the font's line height.
// The canvas keeps its size and font, and only the text's box is cleared and read.
EM_JS(void, quarn_text_measure, (const char* text, int32_t* size), {
    if (!Module.quarnText) {
        const canvas = new OffscreenCanvas(1024, 64);
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.font = "8pt 'MS Sans Serif', sans-serif";
        context.fillStyle = 'black';
        context.textBaseline = 'alphabetic';
        const metrics = context.measureText("M");
        Module.quarnText = {
            canvas, context,
            ascent: Math.ceil(metrics.fontBoundingBoxAscent),
            height: Math.ceil(metrics.fontBoundingBoxAscent) + Math.ceil(metrics.fontBoundingBoxDescent),
        };
    }
    HEAP32[size >> 2] = Math.ceil(Module.quarnText.context.measureText(UTF8ToString(text)).width);
    HEAP32[(size >> 2) + 1] = Module.quarnText.height;
});

EM_JS(void, quarn_text_rasterise, (const char* text, int32_t width, int32_t height,
                                   uint8_t* coverage), {
    const {canvas, context, ascent} = Module.quarnText;
    if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);  // resets the context's state
        canvas.height = Math.max(canvas.height, height);
        context.font = "8pt 'MS Sans Serif', sans-serif";
        context.fillStyle = 'black';
        context.textBaseline = 'alphabetic';
    }
    context.clearRect(0, 0, width, height);
    context.fillText(UTF8ToString(text), 0, ascent);
    const rgba = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; ++i) HEAPU8[coverage + i] = rgba[i * 4 + 3];
});
// clang-format on

namespace quarn {

namespace {

class CanvasTextFont final : public TextFont {
public:
    // The readout draws much the same six lines every tick, so texts already drawn
    // are kept rather than rasterised again.
    TextCoverage render(const std::string& utf8) const override {
        if (const auto known = rendered_.find(utf8); known != rendered_.end()) return known->second;
        if (rendered_.size() >= kRememberedTexts) rendered_.clear();
        return rendered_.emplace(utf8, rasterise(utf8)).first->second;
    }

    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override {
        int32_t size[2] = {0, 0};
        quarn_text_measure(utf8.c_str(), size);
        width = size[0];
        height = size[1];
    }

private:
    static constexpr std::size_t kRememberedTexts = 64;

    TextCoverage rasterise(const std::string& utf8) const {
        TextCoverage coverage;
        measure(utf8, coverage.width, coverage.height);
        if (coverage.width <= 0 || coverage.height <= 0) return coverage;
        coverage.alpha.resize(static_cast<std::size_t>(coverage.width) *
                              static_cast<std::size_t>(coverage.height));
        quarn_text_rasterise(utf8.c_str(), coverage.width, coverage.height, coverage.alpha.data());
        return coverage;
    }

    mutable std::unordered_map<std::string, TextCoverage> rendered_;
};

}  // namespace

std::unique_ptr<TextFont> openCanvasReadoutFont() {
    return std::make_unique<CanvasTextFont>();
}

}  // namespace quarn
