#include "homes/web/canvas_present.h"

#include <wasm_simd128.h>

#include "core/colour.h"

// The page's side of the present, in canvas_present.js.
extern "C" {
int quarn_open_screen(int32_t width, int32_t height);
void quarn_put_frame(const void* pixels);
}

namespace quarn {

namespace {

// The frame as the canvas's RGBA bytes, each channel widened by repeating its top
// bits as widen565 does; eight pixels a step in 16-bit lanes, where red and green
// make the low half of each pixel and blue and the opaque alpha its high half.
void widenToRgba(const Pixel* source, uint32_t* target) {
    constexpr int32_t kPixels = kSurfaceWidth * kSurfaceHeight;
    static_assert(kPixels % 8 == 0);
    const v128_t six = wasm_u16x8_splat(63), five = wasm_u16x8_splat(31);
    const v128_t opaque = wasm_u16x8_splat(0xFF00);
    for (int32_t i = 0; i < kPixels; i += 8) {
        const v128_t p = wasm_v128_load(source + i);
        const v128_t r5 = wasm_u16x8_shr(p, 11);
        const v128_t g6 = wasm_v128_and(wasm_u16x8_shr(p, 5), six);
        const v128_t b5 = wasm_v128_and(p, five);
        const v128_t r = wasm_v128_or(wasm_i16x8_shl(r5, 3), wasm_u16x8_shr(r5, 2));
        const v128_t g = wasm_v128_or(wasm_i16x8_shl(g6, 2), wasm_u16x8_shr(g6, 4));
        const v128_t b = wasm_v128_or(wasm_i16x8_shl(b5, 3), wasm_u16x8_shr(b5, 2));
        const v128_t redGreen = wasm_v128_or(r, wasm_i16x8_shl(g, 8));
        const v128_t blueAlpha = wasm_v128_or(b, opaque);
        wasm_v128_store(target + i,
                        wasm_i16x8_shuffle(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(target + i + 4,
                        wasm_i16x8_shuffle(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15));
    }
}

}  // namespace

CanvasPresent::CanvasPresent() : webgl_(quarn_open_screen(kSurfaceWidth, kSurfaceHeight) == 1) {
    if (!webgl_) frame_.resize(kSurfaceWidth * kSurfaceHeight);
}

void CanvasPresent::present(const BackSurface& surface) {
    if (webgl_) {
        quarn_put_frame(surface.pixels());
        return;
    }
    widenToRgba(surface.pixels(), frame_.data());
    quarn_put_frame(frame_.data());
}

}  // namespace quarn
