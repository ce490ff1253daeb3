/*
 * Widens RGB565 frames through a table of all 65536 values, which the first caller builds and
 * later ones share.
 */
#include "homes/sdl/widen_table.h"

#include "core/colour.h"

namespace quarn {

const std::array<uint32_t, 65536>& argbOf565() {
    static const auto table = [] {
        std::array<uint32_t, 65536> t{};
        for (uint32_t p = 0; p < t.size(); ++p) {
            const Rgb888 c = widen565(static_cast<Pixel>(p));
            t[p] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
        return t;
    }();
    return table;
}

void widenFrame(const BackSurface& surface, void* pixels, int pitch) {
    const auto& widen = argbOf565();
    for (int y = 0; y < kSurfaceHeight; ++y) {
        const Pixel* source = surface.pixels() + y * kSurfaceWidth;
        // The pitch counts bytes, so the row offset is added before the cast; with a pitch above
        // 2560 the padding stays untouched.
        auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < kSurfaceWidth; ++x) target[x] = widen[source[x]];
    }
}

}  // namespace quarn
