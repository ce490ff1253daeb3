#pragma once
// The size of the game's window when it is not full screen: the frame at the
// largest whole multiple of 640x480 that fits the screen's usable area, so that
// every pixel of the frame shows as a square of whole screen pixels.

#include <cstdint>

namespace quarn {

struct WindowSize {
    int32_t width, height;
    bool operator==(const WindowSize&) const = default;
};

// The window's inner size for a screen whose usable area (without panels and
// docks) is the given one; 640x480 on a screen smaller than that.
WindowSize windowedSize(int32_t usableWidth, int32_t usableHeight);

}  // namespace quarn
