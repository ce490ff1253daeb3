#pragma once
// Pictures and pixel counts for the headless drawing tests of the core.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/back_surface.h"

namespace quarn::testing {

inline Picture solidPicture(int32_t width, int32_t height, Pixel colour) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          colour);
    return picture;
}

// Every pixel different: 1 + its index in the picture, so a draw shows where each lands.
inline Picture numberedPicture(int32_t width, int32_t height) {
    Picture picture = solidPicture(width, height, 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<Pixel>(i + 1);
    return picture;
}

inline TPictureCollectionItem itemOf(Picture picture, bool transparent = false,
                                     int32_t transparentColor = clBlack) {
    TPictureCollectionItem item;
    item.picture = std::move(picture);
    item.Transparent = transparent;
    item.TransparentColor = transparentColor;
    return item;
}

inline int64_t countPixels(const BackSurface& surface, Pixel colour) {
    int64_t count = 0;
    for (int32_t i = 0; i < kSurfaceWidth * kSurfaceHeight; ++i)
        count += surface.pixels()[i] == colour ? 1 : 0;
    return count;
}

// Pixels that break "colour inside the rectangle, background outside it".
inline int64_t pixelsOutsidePattern(const BackSurface& surface, const Rect& rect, Pixel inside,
                                    Pixel background) {
    int64_t wrong = 0;
    for (int32_t y = 0; y < kSurfaceHeight; ++y) {
        for (int32_t x = 0; x < kSurfaceWidth; ++x) {
            const bool within =
                x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            wrong += surface.pixel(x, y) != (within ? inside : background) ? 1 : 0;
        }
    }
    return wrong;
}

}  // namespace quarn::testing
