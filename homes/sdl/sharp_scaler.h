#pragma once
// Sharp scaling on the CPU, for hosts without a GPU: the frame goes up by the
// largest whole factor that fits with nearest-neighbour sampling, so its pixels stay
// square, and then smoothly (bilinear) to the final size, aspect kept, with black
// bars. Both steps happen in one pass: the whole-factor image is never stored, its
// rows are made on the fly from the frame's.

#include <cstdint>
#include <vector>

#include "core/colour.h"

namespace quarn {

// Where the frame goes on an output of the given size.
struct SharpLayout {
    int32_t factor;               // the whole factor of the nearest-neighbour step
    int32_t x, y, width, height;  // the frame's rectangle; bars around it
};
SharpLayout sharpLayout(int32_t outputWidth, int32_t outputHeight);

// 32-bit 0xAARRGGBB pixels, `pitch` pixels from one row to the next.
struct ArgbImage {
    uint32_t* pixels;
    int32_t width, height, pitch;
};

class SharpScaler {
public:
    // Shows the 640x480 frame on the whole target. The bars are cleared only when
    // the target is a different one from the last call's.
    void show(const Pixel* frame, const ArgbImage& target);

private:
    // One output column or row: the two frame pixels it blends and the second's
    // weight in 256ths.
    struct Tap {
        int32_t first, second;
        uint16_t weight;
    };
    static std::vector<Tap> taps(int32_t frameLength, int32_t factor, int32_t outputLength);
    void plan(const ArgbImage& target);
    void clearBars(const ArgbImage& target) const;
    const uint8_t* scaledRow(const Pixel* frame, int32_t frameRow, int32_t keepRow);

    SharpLayout layout_{};
    ArgbImage planned_{nullptr, 0, 0, 0};
    std::vector<Tap> rows_;
    std::vector<int32_t> firstColumn_, secondColumn_;
    std::vector<uint16_t> columnWeight_;  // per byte of an output row
    bool columnsBlend_ = false;           // false for a whole factor across
    std::vector<uint32_t> widened_;       // the frame row being scaled, as 32-bit pixels
    // The frame's rows scaled across, the two most recent ones.
    std::vector<uint32_t> scaled_[2];
    int32_t scaledRow_[2] = {-1, -1};
};

}  // namespace quarn
