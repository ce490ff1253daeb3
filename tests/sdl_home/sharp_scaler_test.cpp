/*
 * Checks the scaler that puts the game's 16-bit frame on a 32-bit output of any size. sharpLayout
 * picks a whole factor and the centred rectangle; SharpScaler::show then fills that rectangle and
 * the bars around it. The expected picture is worked out separately in floating point by
 * referenceChannel, pixel by pixel and channel by channel, from a frame made to show misplaced or
 * wrongly mixed pixels. Further tests cover whole factors, which must match exactly, and when the
 * bars are painted.
 */
#include "homes/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/back_surface.h"
#include "homes/sdl/widen_table.h"

namespace quarn {
namespace {

TEST(SharpLayout, LargestWholeFactorAndTheFrameCentredWithItsAspect) {
    struct Case {
        int32_t width, height;
        SharpLayout expected;
    };
    // At 1920x1080 the height decides: 1080 holds 480 twice, so the factor is 2, the width is 1080
    // * 4 / 3 = 1440, and (1920 - 1440) / 2 = 240 is left on either side. An output smaller than
    // the frame keeps factor 1: 320x200 gives a width of 266.7, rounded to 267, and the bar of
    // 26.5 is rounded down to 26.
    const Case cases[] = {
        {640, 480, {1, 0, 0, 640, 480}},       {800, 600, {1, 0, 0, 800, 600}},
        {1280, 1024, {2, 0, 32, 1280, 960}},   {1920, 1080, {2, 240, 0, 1440, 1080}},
        {2560, 1440, {3, 320, 0, 1920, 1440}}, {3840, 2160, {4, 480, 0, 2880, 2160}},
        {1366, 768, {1, 171, 0, 1024, 768}},   {320, 200, {1, 26, 0, 267, 200}},
    };
    for (const Case& c : cases) {
        const SharpLayout l = sharpLayout(c.width, c.height);
        EXPECT_EQ(l.factor, c.expected.factor) << c.width << "x" << c.height;
        EXPECT_EQ(l.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(l.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(l.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(l.height, c.expected.height) << c.width << "x" << c.height;
    }
}

// A frame with hard edges in every colour channel and smooth ramps.
std::vector<Pixel> testFrame() {
    std::vector<Pixel> frame(kSurfaceWidth * kSurfaceHeight);
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x) {
            // Red flips between cells 3 pixels wide and 2 high, so a shift by one pixel in either
            // direction shows at the edges.
            const bool checker = ((x / 3) + (y / 2)) % 2 == 0;
            const auto r = static_cast<uint8_t>(checker ? 255 : 0);
            const auto g = static_cast<uint8_t>((x * 255) / (kSurfaceWidth - 1));
            // Runs in 32 steps of 8 from 0 to 248, which fit the five bits blue has in 565. At x =
            // 4, y = 1 it is (28 + 13) % 32 = 9, so 72.
            const auto b = static_cast<uint8_t>(((x * 7 + y * 13) % 32) * 8);
            frame[y * kSurfaceWidth + x] = rgbTo565(r, g, b);
        }
    return frame;
}

struct Output {
    int32_t width, height;
    std::vector<uint32_t> pixels;
    // Rows follow each other without a gap; the coordinates are not checked.
    uint32_t at(int32_t x, int32_t y) const { return pixels[y * width + x]; }
};

Output scaled(const std::vector<Pixel>& frame, int32_t width, int32_t height) {
    // The filler is neither black nor opaque, so a pixel the scaler leaves out fails the checks on
    // bars or alpha.
    Output out{width, height,
               std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x12345678)};
    SharpScaler scaler;
    scaler.show(frame.data(), {out.pixels.data(), width, height, width});
    return out;
}

// The two steps as a GPU does them, in floating point: the frame drawn nearest onto
// an image of the whole factor, which is then sampled bilinearly at the centres of
// the output's pixels, clamped to its edges, and rounded.
uint8_t referenceChannel(const std::vector<Pixel>& frame, const SharpLayout& l, int32_t x,
                         int32_t y, int shift) {
    // Here x and y count from the corner of the frame's rectangle, not of the output, and shift
    // picks the channel: 16 red, 8 green, 0 blue.
    const int32_t imageWidth = kSurfaceWidth * l.factor, imageHeight = kSurfaceHeight * l.factor;
    auto image = [&](int32_t ix, int32_t iy) {
        ix = std::clamp(ix, 0, imageWidth - 1);
        iy = std::clamp(iy, 0, imageHeight - 1);
        const uint32_t argb = argbOf565()[frame[(iy / l.factor) * kSurfaceWidth + ix / l.factor]];
        return static_cast<double>((argb >> shift) & 255);
    };
    // Maps pixel centre to pixel centre. For 1920x1080 the image is 1280 wide and the rectangle
    // 1440, so x = 0 gives 0.5 * 1280 / 1440 - 0.5 = -0.056.
    const double u = (x + 0.5) * imageWidth / l.width - 0.5;
    const double v = (y + 0.5) * imageHeight / l.height - 0.5;
    // Needs floor, as a plain cast would turn -0.056 into 0 and make the weight fx negative. With
    // floor x0 is -1, which image() clamps to the first column.
    const auto x0 = static_cast<int32_t>(std::floor(u)), y0 = static_cast<int32_t>(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    const double top = image(x0, y0) * (1 - fx) + image(x0 + 1, y0) * fx;
    const double bottom = image(x0, y0 + 1) * (1 - fx) + image(x0 + 1, y0 + 1) * fx;
    return static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
}

TEST(SharpScaler, ShowsThePictureOfTheTwoStepsWithinTheSmoothingsRounding) {
    const std::vector<Pixel> frame = testFrame();
    const std::pair<int32_t, int32_t> sizes[] = {{1920, 1080}, {2560, 1440}, {1366, 768},
                                                 {800, 600},   {1280, 1024}, {320, 200}};
    for (const auto& [width, height] : sizes) {
        const Output out = scaled(frame, width, height);
        const SharpLayout l = sharpLayout(width, height);
        int worst = 0, worstX = 0, worstY = 0;
        int barPixelsNotBlack = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t got = out.at(x, y);
                const bool inFrame =
                    x >= l.x && x < l.x + l.width && y >= l.y && y < l.y + l.height;
                if (!inFrame) {
                    // Counted instead of asserted, so that a wrong bar gives one message for the
                    // size and not one for every pixel.
                    barPixelsNotBlack += got != 0xFF000000u;
                    continue;
                }
                ASSERT_EQ(got >> 24, 0xFFu) << "alpha at " << x << "," << y;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int want = referenceChannel(frame, l, x - l.x, y - l.y, shift);
                    const int diff = std::abs(static_cast<int>((got >> shift) & 255) - want);
                    if (diff > worst) worst = diff, worstX = x, worstY = y;
                }
            }
        // The scaler may differ from the floating-point result by two of 255 levels, which leaves
        // room for rounding but not for a wrong neighbour at the hard edges of red.
        EXPECT_LE(worst, 2) << width << "x" << height << ": off by " << worst << " at " << worstX
                            << "," << worstY;
        EXPECT_EQ(barPixelsNotBlack, 0) << width << "x" << height;
    }
}

TEST(SharpScaler, AWholeFactorOutputIsTheFrameInSquareBlocksExactly) {
    const std::vector<Pixel> frame = testFrame();
    // 1920x1440 is three times the frame both ways, so output centres fall on image centres and
    // nothing is mixed: columns 3 to 5 all show frame column 1.
    const Output out = scaled(frame, 1920, 1440);
    for (int32_t y = 0; y < 1440; ++y)
        for (int32_t x = 0; x < 1920; ++x)
            ASSERT_EQ(out.at(x, y), argbOf565()[frame[(y / 3) * kSurfaceWidth + x / 3]])
                << "at " << x << "," << y;
}

TEST(SharpScaler, ClearsTheBarsOnlyForANewTarget) {
    const std::vector<Pixel> frame = testFrame();
    // This size leaves bars 240 wide at the sides, so pixels[0] lies in a bar and shows whether
    // they were painted.
    constexpr int32_t kWidth = 1920, kHeight = 1080;
    std::vector<uint32_t> pixels(kWidth * kHeight, 0x12345678);
    // The same scaler has to serve all the calls, as a target is new only in comparison with the
    // one before.
    SharpScaler scaler;
    scaler.show(frame.data(), {pixels.data(), kWidth, kHeight, kWidth});
    EXPECT_EQ(pixels[0], 0xFF000000u);
    pixels[0] = 0x12345678;  // the same target keeps what its bars hold
    scaler.show(frame.data(), {pixels.data(), kWidth, kHeight, kWidth});
    EXPECT_EQ(pixels[0], 0x12345678u);
    // A new pitch is a new target.
    scaler.show(frame.data(), {pixels.data(), kWidth - 8, kHeight, kWidth});
    EXPECT_EQ(pixels[0], 0xFF000000u);
}

}  // namespace
}  // namespace quarn
