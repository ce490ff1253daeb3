#pragma once
// The 640x480 RGB565 back surface everything is drawn on, with the draws the game
// uses: colour fill, plain draw, stretch-draw and rotated draw of image items, and
// its canvas. Every draw is clipped to the surface; a transparent item leaves out
// the pixels of its transparent colour. Sampling is nearest-neighbour at pixel
// centres in 16.16 fixed point, and clipping never shifts the sampling.

#include <array>
#include <cstdint>

#include "core/canvas.h"
#include "core/colour.h"
#include "core/image_list.h"

namespace quarn {

inline constexpr int32_t kSurfaceWidth = 640;
inline constexpr int32_t kSurfaceHeight = 480;

// Screen rectangle: Left, Top, Right, Bottom with Right and Bottom exclusive.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

class BackSurface {
public:
    BackSurface();
    BackSurface(const BackSurface&) = delete;
    BackSurface& operator=(const BackSurface&) = delete;

    Pixel* pixels() { return pixels_.data(); }
    const Pixel* pixels() const { return pixels_.data(); }
    Pixel pixel(int32_t x, int32_t y) const { return pixels_[y * kSurfaceWidth + x]; }

    // Sets every pixel to a device colour value.
    void Fill(Pixel value);

    // Unscaled, top-left corner at (x, y).
    void Draw(int32_t x, int32_t y, const TPictureCollectionItem& item, int32_t pattern);

    // Scaled to cover x from Left to Right - 1 and y from Top to Bottom - 1;
    // nothing when Left >= Right or Top >= Bottom.
    void StretchDraw(const Rect& dest, const TPictureCollectionItem& item, int32_t pattern);

    // The pattern scaled to width x height; its point (fx*width, fy*height) goes to
    // (x, y) and it is turned about that point by angle * 360/256 degrees clockwise on
    // the screen (only angle mod 256 counts). alpha <= 0 draws nothing; 255 and above
    // draws without blending.
    void DrawRotate(int32_t x, int32_t y, int32_t width, int32_t height,
                    const TPictureCollectionItem& item, int32_t pattern, double fx, double fy,
                    int32_t angle, int32_t alpha);

    // The surface canvas; the game releases it before drawing images or presenting.
    TCanvas& Canvas() { return canvas_; }

private:
    std::array<Pixel, kSurfaceWidth * kSurfaceHeight> pixels_{};
    TCanvas canvas_;
};

}  // namespace quarn
