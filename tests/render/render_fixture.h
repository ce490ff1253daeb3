#pragma once
// Frames of the city drawn with solid-colour pictures, a distinct colour for every
// item of every list, so each pixel tells which strip, roof or tile landed there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/game_error.h"
#include "render/visible_list.h"
#include "support/game_fixture.h"

namespace quarn::testing {

inline constexpr Pixel kBackground = 0x0000;

using Bounds = std::array<int32_t, 4>;

inline Pixel uoColour(int32_t slot) {
    return static_cast<Pixel>(0x1000 + slot);
}
inline Pixel rlColour(int32_t slot) {
    return static_cast<Pixel>(0x2000 + slot);
}
inline Pixel buoColour(int32_t slot) {
    return static_cast<Pixel>(0x3000 + slot);
}
inline Pixel brlColour(int32_t slot) {
    return static_cast<Pixel>(0x4000 + slot);
}
inline Pixel dachColour(int32_t slot) {
    return static_cast<Pixel>(0x5000 + slot);
}
inline Pixel soColour(int32_t slot) {
    return static_cast<Pixel>(0x6000 + slot);
}

// The fields of one visible-list entry that drawing reads.
struct EntryFields {
    int32_t xu = 0, yu = 0, bu = 0, hu = 0;
    float tu = 1.0f, au = 1.0f;
    int32_t tou = 0, bou = 0, du = 0;
};

// A frame painted by hand, compared with the surface pixel by pixel.
class ExpectedFrame {
public:
    ExpectedFrame() { pixels_.fill(kBackground); }

    void fill(const Rect& r, Pixel colour) {
        for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, kSurfaceHeight); ++y)
            for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, kSurfaceWidth); ++x)
                pixels_[static_cast<size_t>(y * kSurfaceWidth + x)] = colour;
    }

    // Empty when equal, otherwise the first differing pixel.
    std::string differenceFrom(const BackSurface& surface) const {
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x)
                if (surface.pixel(x, y) != pixels_[static_cast<size_t>(y * kSurfaceWidth + x)])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           std::to_string(surface.pixel(x, y)) + ", expected " +
                           std::to_string(pixels_[static_cast<size_t>(y * kSurfaceWidth + x)]);
        return {};
    }

private:
    std::array<Pixel, kSurfaceWidth * kSurfaceHeight> pixels_{};
};

// The text of the error a draw raises, or "no error".
inline std::string errorOf(void (*draw)()) {
    try {
        draw();
    } catch (const GameError& error) {
        return error.what();
    }
    return "no error";
}

class RenderFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        paint(form().uo, uoColour);
        paint(form().rl, rlColour);
        paint(form().buo, buoColour);
        paint(form().brl, brlColour);
        paint(form().dach, dachColour);
        paint(form().so, soColour);
        surface().Fill(kBackground);
    }

    static void setEntry(int32_t k, const EntryFields& f) {
        VisibleEntries& v = VisibleList;
        v.xu[k] = f.xu;
        v.yu[k] = f.yu;
        v.bu[k] = f.bu;
        v.hu[k] = f.hu;
        v.tu[k] = f.tu;
        v.au[k] = f.au;
        v.tou[k] = f.tou;
        v.bou[k] = f.bou;
        v.du[k] = f.du;
    }

    // Left, Top, Right, Bottom of the smallest rectangle holding every pixel of the
    // colour; all zero when there is none.
    Bounds boundsOf(Pixel colour) {
        Bounds b{kSurfaceWidth, kSurfaceHeight, 0, 0};
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x)
                if (surface().pixel(x, y) == colour)
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1),
                         std::max(b[3], y + 1)};
        return b[2] == 0 ? Bounds{} : b;
    }

    int32_t countOf(Pixel colour) {
        int32_t count = 0;
        for (int32_t y = 0; y < kSurfaceHeight; ++y)
            for (int32_t x = 0; x < kSurfaceWidth; ++x) count += surface().pixel(x, y) == colour;
        return count;
    }

    bool untouched() { return countOf(kBackground) == kSurfaceWidth * kSurfaceHeight; }

private:
    static void paint(TDXImageList& list, Pixel (*colour)(int32_t)) {
        for (int32_t i = 0; i < list.Count(); ++i)
            list.Items(i).picture = solidPicture(1, 1, colour(i));
    }
};

}  // namespace quarn::testing
