#include "homes/sdl/window_size.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(WindowedSize, TheLargestWholeMultipleOfTheFrameThatFitsTheUsableArea) {
    struct Case {
        int32_t usableWidth, usableHeight;
        WindowSize expected;
    };
    const Case cases[] = {
        {640, 480, {640, 480}},      // exactly once
        {1279, 959, {640, 480}},     // a pixel short of twice, either way
        {1280, 960, {1280, 960}},    // exactly twice
        {1280, 1024, {1280, 960}},   // height to spare
        {1280, 800, {640, 480}},     // a laptop: twice is too tall
        {1366, 728, {640, 480}},     // 1366x768 less a panel
        {1920, 1040, {1280, 960}},   // 1920x1080 less a panel
        {2560, 1400, {1280, 960}},   // 2560x1440 less a panel: three times is too tall
        {3840, 2120, {2560, 1920}},  // 4K less a panel: three times
        {1920, 480, {640, 480}},     // wide and low: the height decides
        {600, 400, {640, 480}},      // smaller than the frame: the frame's own size
        {0, 0, {640, 480}},          // no usable area reported
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowedSize(c.usableWidth, c.usableHeight), c.expected)
            << c.usableWidth << "x" << c.usableHeight;
}

}  // namespace
}  // namespace quarn
