#include "core/back_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace quarn {

namespace {

// The picture an item draws for a pattern, or null when the draw shows nothing.
const Picture* drawnPicture(const TPictureCollectionItem& item, int32_t pattern) {
    if (pattern != 0 || !item.hasPicture()) return nullptr;
    return &item.picture;
}

// The pixel value a transparent item leaves out, compared in the surface format.
std::optional<Pixel> colourKey(const TPictureCollectionItem& item) {
    if (!item.Transparent) return std::nullopt;
    return packedTo565(item.TransparentColor);
}

// One axis of a stretched draw, clipped to the surface. Positions are 16.16 fixed
// point starting half a step in, so source pixels are sampled at destination pixel
// centres; clipping only skips steps and never shifts the sampling.
struct StretchAxis {
    int64_t first;  // first visible destination coordinate
    int64_t end;    // one past the last
    int64_t start;  // source position sampled at `first`
    int64_t step;   // source distance per destination pixel
};

// Coordinates are 64-bit because a level may place rectangles anywhere in the 32-bit
// range; first - from < to - from keeps (first - from) * step within sourceSize << 16.
std::optional<StretchAxis> clipStretchAxis(int64_t from, int64_t to, int32_t sourceSize,
                                           int32_t limit) {
    const int64_t first = std::max<int64_t>(from, 0);
    const int64_t end = std::min<int64_t>(to, limit);
    if (first >= end) return std::nullopt;
    const int64_t step = (int64_t{sourceSize} << 16) / (to - from);
    return StretchAxis{first, end, step / 2 + (first - from) * step, step};
}

// The source rows of a clipped draw, stepped through top to bottom.
class SourceRows {
public:
    SourceRows(const Picture& picture, const StretchAxis& rows)
        : pixels_(picture.pixels.data()),
          end_(picture.pixels.data() + picture.pixels.size()),
          width_(picture.width),
          position_(rows.start),
          step_(rows.step) {}

    const Pixel* row() const { return pixels_ + (position_ >> 16) * width_; }
    // Whether the next row samples the same source row as this one.
    bool nextRepeats() const { return (position_ + step_) >> 16 == position_ >> 16; }
    void next() { position_ += step_; }
    // One past the picture's last pixel.
    const Pixel* picturesEnd() const { return end_; }

private:
    const Pixel* pixels_;
    const Pixel* end_;
    int64_t width_;
    int64_t position_;
    int64_t step_;
};

// A clipped stretch-draw. The source column of every visible column is worked out
// once per draw, as every row samples the same columns; the rows are stepped through
// as they are drawn, which for the tall side walls costs less than a table.
struct Sampling {
    std::array<int32_t, kSurfaceWidth> columns;  // source x of each visible column
    int32_t width;                               // visible columns
    int32_t height;                              // visible rows
};

void fillSampling(Sampling& sampling, const StretchAxis& columns, const StretchAxis& rows) {
    // The count lives in a local: stores into the table could otherwise alias it, and
    // reloading it every step keeps the loop from vectorising.
    const auto width = static_cast<int32_t>(columns.end - columns.first);
    sampling.width = width;
    sampling.height = static_cast<int32_t>(rows.end - rows.first);
    // Unsigned, so that the shifts vectorise; positions are never negative.
    auto sourceX = static_cast<uint64_t>(columns.start);
    for (int32_t x = 0; x < width; ++x, sourceX += static_cast<uint64_t>(columns.step)) {
        sampling.columns[static_cast<std::size_t>(x)] = static_cast<int32_t>(sourceX >> 16);
    }
}

// A run of pixels along a row. Built for the browser, a library copy becomes
// WebAssembly's memory.copy, a call out of the compiled code into the engine that
// costs more than a floor tile's 128-byte row itself; there the pixels go through
// the 128-bit registers in line instead, eight a step.
void copyPixels(Pixel* dest, const Pixel* source, std::size_t count) {
#if defined(__wasm__)
    for (; count >= 8; count -= 8, dest += 8, source += 8)
        __builtin_memcpy_inline(dest, source, 8 * sizeof(Pixel));
    if (count & 4) {
        __builtin_memcpy_inline(dest, source, 4 * sizeof(Pixel));
        dest += 4;
        source += 4;
    }
    if (count & 2) {
        __builtin_memcpy_inline(dest, source, 2 * sizeof(Pixel));
        dest += 2;
        source += 2;
    }
    if (count & 1) *dest = *source;
#else
    std::memcpy(dest, source, count * sizeof(Pixel));
#endif
}

// A fixed number of adjacent pixels; the compiler merges them into one store, and
// the surface writes, not the sampling, bound the wall strips.
template <int32_t kPixels>
void sampleBlock(Pixel* dest, const Pixel* sourceRow, const int32_t* sourceXs) {
    std::array<Pixel, kPixels> block;
    for (int32_t i = 0; i < kPixels; ++i) block[i] = sourceRow[sourceXs[i]];
    std::memcpy(dest, block.data(), sizeof block);
}

void sampleRow(Pixel* dest, const Pixel* sourceRow, const int32_t* sourceXs, int32_t count) {
    int32_t x = 0;
    for (; x + 4 <= count; x += 4) sampleBlock<4>(dest + x, sourceRow, sourceXs + x);
    for (; x < count; ++x) sampleBlock<1>(dest + x, sourceRow, sourceXs + x);
}

// A block of adjacent columns, top to bottom.
template <int32_t kPixels>
void sampleColumns(Pixel* dest, SourceRows rows, const Sampling& sampling, int32_t x) {
    const int32_t* sourceXs = sampling.columns.data() + x;
    const int32_t height = sampling.height;
    for (int32_t y = 0; y < height; ++y, dest += kSurfaceWidth, rows.next()) {
        sampleBlock<kPixels>(dest + x, rows.row(), sourceXs);
    }
}

constexpr int64_t kUnitStep = int64_t{1} << 16;

#if defined(__wasm_simd128__)
// An enlarging draw samples adjacent destination pixels from at most as many
// adjacent source pixels. In the browser one load of those source pixels and a byte
// shuffle then stand for a gather per pixel, each of which costs WebAssembly an
// address computed apart.

// The shuffle that takes a block's pixels from a load starting at its first source
// pixel, given the block's source columns less that first one (0 to 7): pixel k's
// bytes are 2 * offset and 2 * offset + 1.
v128_t shuffleOf(v128_t lowOffsets, v128_t highOffsets) {
    const v128_t offsets = wasm_i16x8_narrow_i32x4(lowOffsets, highOffsets);
    return wasm_i16x8_add(wasm_i16x8_mul(offsets, wasm_i16x8_splat(0x0202)),
                          wasm_i16x8_splat(0x0100));
}

constexpr int32_t kBlockPixels = 8;

// The shuffles of a row's whole blocks of eight, the same for every row of a draw.
struct RowShuffles {
    std::array<v128_t, kSurfaceWidth / kBlockPixels> blocks;
    int32_t count;
};

void fillRowShuffles(RowShuffles& shuffles, const int32_t* sourceXs, int32_t width) {
    shuffles.count = width / kBlockPixels;
    for (int32_t block = 0; block < shuffles.count; ++block, sourceXs += kBlockPixels) {
        const v128_t first = wasm_i32x4_splat(sourceXs[0]);
        shuffles.blocks[static_cast<std::size_t>(block)] =
            shuffleOf(wasm_i32x4_sub(wasm_v128_load(sourceXs), first),
                      wasm_i32x4_sub(wasm_v128_load(sourceXs + 4), first));
    }
}

// A block's load reads on past its last sampled pixel, on a picture's last row past
// the picture's end: such blocks are gathered.
void sampleRowEnlarged(Pixel* dest, const Pixel* sourceRow, const Pixel* picturesEnd,
                       const int32_t* sourceXs, int32_t count, const RowShuffles& shuffles) {
    int32_t x = 0;
    for (int32_t block = 0; block < shuffles.count; ++block, x += kBlockPixels) {
        const Pixel* source = sourceRow + sourceXs[x];
        if (picturesEnd - source < kBlockPixels) break;
        wasm_v128_store(dest + x,
                        wasm_i8x16_swizzle(wasm_v128_load(source),
                                           shuffles.blocks[static_cast<std::size_t>(block)]));
    }
    sampleRow(dest + x, sourceRow, sourceXs + x, count - x);
}

// A draw one to seven pixels wide: each of its rows is one load of eight source
// pixels and a shuffle, stored as kSpan pixels at the row's start and kSpan at its
// end (widths kSpan to 2 * kSpan - 1, the two stores overlapping), and stored again
// for as long as the picture's row repeats: the side walls' strips are a few hundred
// rows tall, enlarged from pictures with fewer rows.
template <int32_t kSpan>
void stretchNarrowEnlarged(Pixel* dest, SourceRows rows, const Sampling& sampling) {
    const int32_t width = sampling.width;
    const int32_t* sourceXs = sampling.columns.data();
    const int32_t endSpan = width - kSpan;
    std::array<int32_t, 8> starts{}, ends{};
    for (int32_t i = 0; i < kSpan; ++i) {
        starts[static_cast<std::size_t>(i)] = sourceXs[i] - sourceXs[0];
        ends[static_cast<std::size_t>(i)] = sourceXs[endSpan + i] - sourceXs[0];
    }
    const v128_t startShuffle =
        shuffleOf(wasm_v128_load(starts.data()), wasm_v128_load(starts.data() + 4));
    const v128_t endShuffle =
        shuffleOf(wasm_v128_load(ends.data()), wasm_v128_load(ends.data() + 4));
    const Pixel* picturesEnd = rows.picturesEnd();
    const int32_t height = sampling.height;
    for (int32_t y = 0; y < height;) {
        const Pixel* source = rows.row() + sourceXs[0];
        v128_t window;
        if (picturesEnd - source >= kBlockPixels) {
            window = wasm_v128_load(source);
        } else {
            // The picture's last row: only the sampled pixels lie inside it.
            std::array<Pixel, kBlockPixels> inside{};
            std::copy(source, picturesEnd, inside.begin());
            window = wasm_v128_load(inside.data());
        }
        const v128_t start = wasm_i8x16_swizzle(window, startShuffle);
        const v128_t end = wasm_i8x16_swizzle(window, endShuffle);
        bool repeats = true;
        for (; y < height && repeats; ++y, dest += kSurfaceWidth) {
            if constexpr (kSpan == 4) {
                wasm_v128_store64_lane(dest, start, 0);
                wasm_v128_store64_lane(dest + endSpan, end, 0);
            } else if constexpr (kSpan == 2) {
                wasm_v128_store32_lane(dest, start, 0);
                wasm_v128_store32_lane(dest + endSpan, end, 0);
            } else {
                wasm_v128_store16_lane(dest, start, 0);
            }
            repeats = rows.nextRepeats();
            rows.next();
        }
    }
}
#endif

// Destinations narrower than this are drawn in blocks of 4, 2 and 1 columns, top to
// bottom: the side walls are strips one to seven pixels wide and a few hundred tall,
// where a row at a time pays the loop set-up for every couple of pixels, and a column
// at a time a store for every pixel.
constexpr int32_t kNarrowWidth = 8;

void stretchNarrow(Pixel* dest, const SourceRows& rows, const Sampling& sampling,
                   [[maybe_unused]] int64_t columnStep) {
    int32_t x = 0;
#if defined(__wasm_simd128__)
    if (columnStep <= kUnitStep) {
        if (sampling.width >= 4) {
            stretchNarrowEnlarged<4>(dest, rows, sampling);
        } else if (sampling.width >= 2) {
            stretchNarrowEnlarged<2>(dest, rows, sampling);
        } else {
            stretchNarrowEnlarged<1>(dest, rows, sampling);
        }
        return;
    }
#endif
    if (sampling.width & 4) sampleColumns<4>(dest, rows, sampling, std::exchange(x, x + 4));
    if (sampling.width & 2) sampleColumns<2>(dest, rows, sampling, std::exchange(x, x + 2));
    if (sampling.width & 1) sampleColumns<1>(dest, rows, sampling, x);
}

// Rows of a draw eight or more pixels wide, each sampled by sampleRow(dest, sourceRow).
template <typename SampleRow>
void stretchRows(Pixel* dest, SourceRows rows, const Sampling& sampling, SampleRow sampleRow) {
    const auto count = static_cast<std::size_t>(sampling.width);
    const int32_t height = sampling.height;
    for (int32_t y = 0; y < height; ++y, dest += kSurfaceWidth, rows.next()) {
        sampleRow(dest, rows.row());
        // Enlarged pictures repeat source rows: this row already holds the next ones.
        for (; y + 1 < height && rows.nextRepeats(); ++y, dest += kSurfaceWidth, rows.next()) {
            copyPixels(dest + kSurfaceWidth, dest, count);
        }
    }
}

void stretchPlain(Pixel* dest, const SourceRows& rows, const Sampling& sampling,
                  int64_t columnStep) {
    const int32_t width = sampling.width;
    if (width < kNarrowWidth) {
        stretchNarrow(dest, rows, sampling, columnStep);
        return;
    }
    const int32_t* sourceXs = sampling.columns.data();
    if (columnStep == kUnitStep) {
        stretchRows(dest, rows, sampling, [&](Pixel* destRow, const Pixel* sourceRow) {
            copyPixels(destRow, sourceRow + sourceXs[0], static_cast<std::size_t>(width));
        });
        return;
    }
#if defined(__wasm_simd128__)
    if (columnStep < kUnitStep) {
        RowShuffles shuffles;
        fillRowShuffles(shuffles, sourceXs, width);
        const Pixel* picturesEnd = rows.picturesEnd();
        stretchRows(dest, rows, sampling, [&](Pixel* destRow, const Pixel* sourceRow) {
            sampleRowEnlarged(destRow, sourceRow, picturesEnd, sourceXs, width, shuffles);
        });
        return;
    }
#endif
    stretchRows(dest, rows, sampling, [&](Pixel* destRow, const Pixel* sourceRow) {
        sampleRow(destRow, sourceRow, sourceXs, width);
    });
}

void stretchKeyed(Pixel* dest, SourceRows rows, const Sampling& sampling, Pixel key) {
    const int32_t width = sampling.width;
    const int32_t height = sampling.height;
    for (int32_t y = 0; y < height; ++y, dest += kSurfaceWidth, rows.next()) {
        const Pixel* sourceRow = rows.row();
        for (int32_t x = 0; x < width; ++x) {
            const Pixel value = sourceRow[sampling.columns[static_cast<std::size_t>(x)]];
            if (value != key) dest[x] = value;
        }
    }
}

// Floor tiles are 64 pixels wide: a fixed-size copy is inlined, where a library call
// for every 128-byte row costs about as much as the copy itself.
constexpr int64_t kTileWidth = 64;

void copyRow(Pixel* dest, const Pixel* source, int64_t count) {
    if (count == kTileWidth) {
        copyPixels(dest, source, kTileWidth);
    } else {
        copyPixels(dest, source, static_cast<std::size_t>(count));
    }
}

// Unscaled draws, most of the pixels of a frame, copy rows straight from the picture
// and need no sampling.
void copyUnscaled(Pixel* dest, const Picture& picture, const StretchAxis& columns,
                  const StretchAxis& rows) {
    const int64_t width = columns.end - columns.first;
    const Pixel* source =
        picture.pixels.data() + (rows.start >> 16) * picture.width + (columns.start >> 16);
    for (int64_t y = rows.first; y < rows.end; ++y) {
        copyRow(dest, source, width);
        dest += kSurfaceWidth;
        source += picture.width;
    }
}

void stretchPicture(Pixel* surface, int64_t left, int64_t top, int64_t right, int64_t bottom,
                    const Picture& picture, std::optional<Pixel> key) {
    const auto columns = clipStretchAxis(left, right, picture.width, kSurfaceWidth);
    const auto rows = clipStretchAxis(top, bottom, picture.height, kSurfaceHeight);
    if (!columns || !rows) return;
    Pixel* dest = surface + rows->first * kSurfaceWidth + columns->first;
    if (!key && columns->step == kUnitStep && rows->step == kUnitStep) {
        copyUnscaled(dest, picture, *columns, *rows);
        return;
    }
    Sampling sampling;
    fillSampling(sampling, *columns, *rows);
    const SourceRows sourceRows(picture, *rows);
    if (key) {
        stretchKeyed(dest, sourceRows, sampling, *key);
    } else {
        stretchPlain(dest, sourceRows, sampling, columns->step);
    }
}

struct Turn {
    double cos;
    double sin;
};

// Angle in 1/256 turns, clockwise on the screen. Quarter turns use exact values so
// that they move whole pixels.
Turn turnOf(int32_t angle) {
    const int32_t steps = angle & 255;  // angle mod 256, negative angles too
    switch (steps) {
        case 0:
            return {1.0, 0.0};
        case 64:
            return {0.0, 1.0};
        case 128:
            return {-1.0, 0.0};
        case 192:
            return {0.0, -1.0};
        default: {
            const double radians = steps * (2.0 * std::numbers::pi / 256.0);
            return {std::cos(radians), std::sin(radians)};
        }
    }
}

// A bounding-box coordinate on the surface; NaN and infinities from hostile pivots
// clamp instead of reaching an integer conversion.
int32_t clampToSurface(double coordinate, int32_t limit) {
    if (!(coordinate > 0.0)) return 0;
    if (coordinate >= limit) return limit;
    return static_cast<int32_t>(coordinate);
}

// A rotated draw's inverse mapping from the surface to its picture.
struct RotatedSource {
    const Picture& picture;
    std::optional<Pixel> key;
    Turn turn;
    double x;               // the pivot's column on the surface
    double pivotX, pivotY;  // the pivot in the upright, scaled image
    double width, height;   // the upright, scaled image's size
};

// The pixel whose centre lies dx right of and dy below the pivot, turned back into the
// upright, scaled image at (u, v) and sampled from the picture there.
void drawRotatedPixel(Pixel* destRow, int32_t screenX, double dy, const RotatedSource& s) {
    const double dx = screenX + 0.5 - s.x;
    const double u = s.turn.cos * dx + s.turn.sin * dy + s.pivotX;
    const double v = s.turn.cos * dy - s.turn.sin * dx + s.pivotY;
    if (!(u >= 0.0 && u < s.width && v >= 0.0 && v < s.height)) return;
    // Rounding may land exactly on the far edge; keep the sample inside.
    const Picture& picture = s.picture;
    const int32_t sourceX =
        std::min(static_cast<int32_t>(u * picture.width / s.width), picture.width - 1);
    const int32_t sourceY =
        std::min(static_cast<int32_t>(v * picture.height / s.height), picture.height - 1);
    const Pixel value =
        picture.pixels[static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(sourceX)];
    if (!s.key || value != *s.key) destRow[screenX] = value;
}

#if defined(__wasm_simd128__)
// In the browser two adjacent pixels at a time, in WebAssembly's two-lane doubles:
// the same operations in the same order as for one pixel, so the same values.
template <int32_t kLane>
void drawRotatedLane(Pixel* destRow, int32_t screenX, v128_t inside, v128_t sourceXs,
                     v128_t sourceYs, const RotatedSource& s) {
    if (wasm_i64x2_extract_lane(inside, kLane) == 0) return;
    const Picture& picture = s.picture;
    const auto sourceX = static_cast<std::size_t>(wasm_i32x4_extract_lane(sourceXs, kLane));
    const auto sourceY = static_cast<std::size_t>(wasm_i32x4_extract_lane(sourceYs, kLane));
    const Pixel value = picture.pixels[sourceY * static_cast<std::size_t>(picture.width) + sourceX];
    if (!s.key || value != *s.key) destRow[screenX + kLane] = value;
}

void drawRotatedPair(Pixel* destRow, int32_t screenX, double dy, const RotatedSource& s) {
    const v128_t dx =
        wasm_f64x2_sub(wasm_f64x2_add(wasm_f64x2_make(screenX, screenX + 1), wasm_f64x2_splat(0.5)),
                       wasm_f64x2_splat(s.x));
    const v128_t u = wasm_f64x2_add(wasm_f64x2_add(wasm_f64x2_mul(wasm_f64x2_splat(s.turn.cos), dx),
                                                   wasm_f64x2_splat(s.turn.sin * dy)),
                                    wasm_f64x2_splat(s.pivotX));
    const v128_t v =
        wasm_f64x2_add(wasm_f64x2_sub(wasm_f64x2_splat(s.turn.cos * dy),
                                      wasm_f64x2_mul(wasm_f64x2_splat(s.turn.sin), dx)),
                       wasm_f64x2_splat(s.pivotY));
    const v128_t zero = wasm_f64x2_splat(0.0);
    const v128_t width = wasm_f64x2_splat(s.width), height = wasm_f64x2_splat(s.height);
    const v128_t inside =
        wasm_v128_and(wasm_v128_and(wasm_f64x2_ge(u, zero), wasm_f64x2_lt(u, width)),
                      wasm_v128_and(wasm_f64x2_ge(v, zero), wasm_f64x2_lt(v, height)));
    if (!wasm_v128_any_true(inside)) return;
    // Lanes outside the image convert to anything, saturated, and are not drawn.
    const Picture& picture = s.picture;
    const v128_t sourceXs =
        wasm_i32x4_min(wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_div(
                           wasm_f64x2_mul(u, wasm_f64x2_splat(picture.width)), width)),
                       wasm_i32x4_splat(picture.width - 1));
    const v128_t sourceYs =
        wasm_i32x4_min(wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_div(
                           wasm_f64x2_mul(v, wasm_f64x2_splat(picture.height)), height)),
                       wasm_i32x4_splat(picture.height - 1));
    drawRotatedLane<0>(destRow, screenX, inside, sourceXs, sourceYs, s);
    drawRotatedLane<1>(destRow, screenX, inside, sourceXs, sourceYs, s);
}
#endif

void drawRotatedRow(Pixel* destRow, int32_t left, int32_t right, double dy,
                    const RotatedSource& s) {
    int32_t screenX = left;
#if defined(__wasm_simd128__)
    for (; screenX + 2 <= right; screenX += 2) drawRotatedPair(destRow, screenX, dy, s);
#endif
    for (; screenX < right; ++screenX) drawRotatedPixel(destRow, screenX, dy, s);
}

}  // namespace

BackSurface::BackSurface() : canvas_(*this) {}

void BackSurface::Fill(Pixel value) {
    pixels_.fill(value);
}

void BackSurface::Draw(int32_t x, int32_t y, const TPictureCollectionItem& item, int32_t pattern) {
    const Picture* picture = drawnPicture(item, pattern);
    if (!picture) return;
    stretchPicture(pixels(), x, y, int64_t{x} + picture->width, int64_t{y} + picture->height,
                   *picture, colourKey(item));
}

void BackSurface::StretchDraw(const Rect& dest, const TPictureCollectionItem& item,
                              int32_t pattern) {
    const Picture* picture = drawnPicture(item, pattern);
    if (!picture) return;
    stretchPicture(pixels(), dest.Left, dest.Top, dest.Right, dest.Bottom, *picture,
                   colourKey(item));
}

// Inverse mapping: every destination pixel centre in the turned image's bounding box
// is turned back into the upright, scaled image and samples the picture there. An
// alpha from 1 to 254 draws opaque as well; the game only ever passes 256.
void BackSurface::DrawRotate(int32_t x, int32_t y, int32_t width, int32_t height,
                             const TPictureCollectionItem& item, int32_t pattern, double fx,
                             double fy, int32_t angle, int32_t alpha) {
    const Picture* picture = drawnPicture(item, pattern);
    if (!picture || alpha <= 0 || width <= 0 || height <= 0) return;
    const std::optional<Pixel> key = colourKey(item);
    const Turn turn = turnOf(angle);
    const double pivotX = fx * width;
    const double pivotY = fy * height;

    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minX = kInfinity, maxX = -kInfinity, minY = kInfinity, maxY = -kInfinity;
    for (const double cornerX : {-pivotX, width - pivotX}) {
        for (const double cornerY : {-pivotY, height - pivotY}) {
            const double screenX = x + turn.cos * cornerX - turn.sin * cornerY;
            const double screenY = y + turn.sin * cornerX + turn.cos * cornerY;
            minX = std::min(minX, screenX);
            maxX = std::max(maxX, screenX);
            minY = std::min(minY, screenY);
            maxY = std::max(maxY, screenY);
        }
    }
    const int32_t left = clampToSurface(std::floor(minX), kSurfaceWidth);
    const int32_t right = clampToSurface(std::ceil(maxX), kSurfaceWidth);
    const int32_t top = clampToSurface(std::floor(minY), kSurfaceHeight);
    const int32_t bottom = clampToSurface(std::ceil(maxY), kSurfaceHeight);

    const RotatedSource source{*picture,
                               key,
                               turn,
                               static_cast<double>(x),
                               pivotX,
                               pivotY,
                               static_cast<double>(width),
                               static_cast<double>(height)};
    for (int32_t screenY = top; screenY < bottom; ++screenY) {
        const double dy = screenY + 0.5 - y;
        drawRotatedRow(pixels() + screenY * kSurfaceWidth, left, right, dy, source);
    }
}

}  // namespace quarn
