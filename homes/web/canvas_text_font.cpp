#include "homes/web/canvas_text_font.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/glyph_run.h"
#include "core/text_encoding.h"

// clang-format off
// The canvas's default font on the game's home platform: 8 points at 96 dpi. A
// canvas of its own draws black glyphs on transparent pixels, so the alpha channel
// is the coverage; a line is the font's line height tall.
EM_JS(void, quarn_text_open, (int32_t* lineHeight), {
    const canvas = new OffscreenCanvas(1024, 64);
    const context = canvas.getContext('2d', {willReadFrequently: true});
    const style = () => {
        context.font = "8pt 'MS Sans Serif', sans-serif";
        context.fillStyle = 'black';
        context.textBaseline = 'alphabetic';
    };
    style();
    const metrics = context.measureText("M");
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    Module.quarnText = {canvas, context, style, ascent,
                        height: ascent + Math.ceil(metrics.fontBoundingBoxDescent)};
    HEAP32[lineHeight >> 2] = Module.quarnText.height;
});

// For each code point: its advance, and the left edge and width of a box that holds
// its ink with a pixel to spare on either side.
EM_JS(void, quarn_text_glyph_boxes, (const char32_t* codePoints, int32_t count, double* advances,
                                     int32_t* boxes), {
    const {context} = Module.quarnText;
    for (let i = 0; i < count; ++i) {
        const metrics = context.measureText(String.fromCodePoint(HEAPU32[(codePoints >> 2) + i]));
        const left = Math.floor(-metrics.actualBoundingBoxLeft) - 1;
        HEAPF64[(advances >> 3) + i] = metrics.width;
        HEAP32[(boxes >> 2) + 2 * i] = left;
        HEAP32[(boxes >> 2) + 2 * i + 1] = Math.ceil(metrics.actualBoundingBoxRight) + 1 - left;
    }
});

// For each pair of code points, how far the text moves the second from where glyph by
// glyph would put it: the font's kerning (in the readout, "Y:" for one).
EM_JS(void, quarn_text_kernings, (const char32_t* pairs, int32_t count, double* kernings), {
    const {context} = Module.quarnText;
    for (let i = 0; i < count; ++i) {
        const first = String.fromCodePoint(HEAPU32[(pairs >> 2) + 2 * i]);
        const second = String.fromCodePoint(HEAPU32[(pairs >> 2) + 2 * i + 1]);
        HEAPF64[(kernings >> 3) + i] = context.measureText(first + second).width -
                                       context.measureText(first).width - context.measureText(second).width;
    }
});

// Draws the glyphs side by side, each with its pen at `origins[i]`, and reads the
// coverage of the strip `width` pixels wide in one go.
EM_JS(void, quarn_text_rasterise_glyphs, (const char32_t* codePoints, const int32_t* origins,
                                          int32_t count, int32_t width, uint8_t* coverage), {
    const {canvas, context, style, ascent, height} = Module.quarnText;
    if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);  // resets the context's state
        canvas.height = Math.max(canvas.height, height);
        style();
    }
    context.clearRect(0, 0, width, height);
    for (let i = 0; i < count; ++i)
        context.fillText(String.fromCodePoint(HEAPU32[(codePoints >> 2) + i]),
                         HEAP32[(origins >> 2) + i], ascent);
    const rgba = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; ++i) HEAPU8[coverage + i] = rgba[i * 4 + 3];
});
// clang-format on

namespace quarn {

namespace {

// The readout redraws numbers that change every tick; asking the canvas for each new
// text (a measure, a draw and a read back through the page) cost more than the rest
// of the tick. Each character is rasterised once, the first time it is drawn, and
// each pair of characters measured once for its kerning; lines are put together from
// those glyphs.
class CanvasTextFont final : public TextFont {
public:
    CanvasTextFont() { quarn_text_open(&lineHeight_); }

    TextCoverage render(const std::string& utf8) const override {
        return composeGlyphRun(runOf(utf8), lineHeight_);
    }

    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override {
        const TextCoverage line = render(utf8);
        width = line.width;
        height = line.height;
    }

private:
    using Pair = std::pair<char32_t, char32_t>;
    struct PairHash {
        std::size_t operator()(const Pair& pair) const {
            return std::hash<uint64_t>{}(uint64_t{pair.first} << 32 | pair.second);
        }
    };

    // Malformed UTF-8 shows as the replacement character, as the page shows it.
    static std::u32string codePointsOf(const std::string& utf8) {
        std::u32string codePoints;
        for (std::size_t at = 0; at < utf8.size();) {
            const Utf8Char next = readUtf8Char(utf8, at);
            codePoints += next.valid ? next.codePoint : U'\uFFFD';
            at += next.length;
        }
        return codePoints;
    }

    std::vector<GlyphInRun> runOf(const std::string& utf8) const {
        const std::u32string codePoints = codePointsOf(utf8);
        std::u32string missing;
        std::vector<Pair> unmeasured;
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const char32_t c = codePoints[i];
            if (!glyphs_.contains(c) && missing.find(c) == std::u32string::npos) missing += c;
            if (i + 1 == codePoints.size()) continue;
            const Pair pair{c, codePoints[i + 1]};
            if (!kernings_.contains(pair) &&
                std::find(unmeasured.begin(), unmeasured.end(), pair) == unmeasured.end())
                unmeasured.push_back(pair);
        }
        if (!missing.empty()) rasterise(missing);
        if (!unmeasured.empty()) measureKernings(unmeasured);

        std::vector<GlyphInRun> run;
        run.reserve(codePoints.size());
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const GlyphImage& glyph = glyphs_.at(codePoints[i]);
            const double kerning =
                i + 1 < codePoints.size() ? kernings_.at({codePoints[i], codePoints[i + 1]}) : 0;
            run.push_back({&glyph, glyph.advance + kerning});
        }
        return run;
    }

    // Both run only for characters and pairs not seen before; kept out of line, the
    // lookups of every tick stay small, and so does their optimised compile.
    [[gnu::noinline]] void measureKernings(const std::vector<Pair>& pairs) const {
        std::vector<char32_t> flat;
        flat.reserve(2 * pairs.size());
        for (const Pair& pair : pairs) flat.insert(flat.end(), {pair.first, pair.second});
        std::vector<double> kernings(pairs.size());
        quarn_text_kernings(flat.data(), static_cast<int32_t>(pairs.size()), kernings.data());
        for (std::size_t i = 0; i < pairs.size(); ++i) kernings_.emplace(pairs[i], kernings[i]);
    }

    [[gnu::noinline]] void rasterise(const std::u32string& codePoints) const {
        const auto count = static_cast<int32_t>(codePoints.size());
        std::vector<double> advances(codePoints.size());
        std::vector<int32_t> boxes(2 * codePoints.size());
        quarn_text_glyph_boxes(codePoints.data(), count, advances.data(), boxes.data());

        // Each glyph's box in the strip, with a pixel between neighbours.
        std::vector<int32_t> boxStarts(codePoints.size()), origins(codePoints.size());
        int32_t stripWidth = 0;
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            boxStarts[i] = stripWidth;
            origins[i] = stripWidth - boxes[2 * i];
            stripWidth += std::max(boxes[2 * i + 1], 0) + 1;
        }
        std::vector<uint8_t> strip(static_cast<std::size_t>(stripWidth) *
                                   static_cast<std::size_t>(lineHeight_));
        quarn_text_rasterise_glyphs(codePoints.data(), origins.data(), count, stripWidth,
                                    strip.data());

        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            GlyphImage glyph;
            glyph.advance = advances[i];
            glyph.left = boxes[2 * i];
            glyph.coverage.width = std::max(boxes[2 * i + 1], 0);
            glyph.coverage.height = lineHeight_;
            glyph.coverage.alpha.reserve(static_cast<std::size_t>(glyph.coverage.width) *
                                         static_cast<std::size_t>(lineHeight_));
            for (int32_t y = 0; y < lineHeight_; ++y) {
                const auto row =
                    strip.begin() + static_cast<std::ptrdiff_t>(y) * stripWidth + boxStarts[i];
                glyph.coverage.alpha.insert(glyph.coverage.alpha.end(), row,
                                            row + glyph.coverage.width);
            }
            glyphs_.emplace(codePoints[i], std::move(glyph));
        }
    }

    int32_t lineHeight_ = 0;
    mutable std::unordered_map<char32_t, GlyphImage> glyphs_;
    mutable std::unordered_map<Pair, double, PairHash> kernings_;
};

}  // namespace

std::unique_ptr<TextFont> openCanvasReadoutFont() {
    return std::make_unique<CanvasTextFont>();
}

}  // namespace quarn
