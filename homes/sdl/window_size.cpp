/*
 * Sizes the window by two integer divisions, the smaller quotient deciding.
 */
#include "homes/sdl/window_size.h"

#include <algorithm>

#include "core/back_surface.h"

namespace quarn {

WindowSize windowedSize(int32_t usableWidth, int32_t usableHeight) {
    // 1920x1080 gives min(3, 2) = 2, hence 1280x960.
    const int32_t factor =
        std::max(1, std::min(usableWidth / kSurfaceWidth, usableHeight / kSurfaceHeight));
    return {kSurfaceWidth * factor, kSurfaceHeight * factor};
}

}  // namespace quarn
