#include "homes/sdl/sharp_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/back_surface.h"
#include "homes/sdl/widen_table.h"

namespace quarn {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

uint8_t blendByte(uint32_t first, uint32_t second, uint32_t weight) {
    return static_cast<uint8_t>((first * (256 - weight) + second * weight + 128) >> 8);
}

#if defined(__SSE2__)
// Sixteen bytes (four pixels) at a time in 16-bit lanes: first * (256 - w) + second *
// w + 128 stays below 65536 for bytes and weights up to 256.
constexpr size_t kStep = 16;

__m128i blendLanes(__m128i first, __m128i second, __m128i keep, __m128i take) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(first, keep), _mm_mullo_epi16(second, take));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

__m128i blendPixels(__m128i a, __m128i b, __m128i takeLow, __m128i takeHigh) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    const __m128i low = blendLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                   _mm_sub_epi16(full, takeLow), takeLow);
    const __m128i high = blendLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero),
                                    _mm_sub_epi16(full, takeHigh), takeHigh);
    return _mm_packus_epi16(low, high);
}

__m128i load16(const void* bytes) {
    return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}

// Eight RGB565 pixels widened as argbOf565 does, by repeating each channel's top bits.
void widenEight(const Pixel* source, uint32_t* out) {
    const __m128i p = load16(source);
    const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
    const __m128i r5 = _mm_and_si128(_mm_srli_epi16(p, 11), five);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(p, 5), six);
    const __m128i b5 = _mm_and_si128(p, five);
    const __m128i r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    const __m128i g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    const __m128i b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    const __m128i greenBlue = _mm_or_si128(_mm_slli_epi16(g, 8), b);
    const __m128i alphaRed = _mm_or_si128(_mm_set1_epi16(static_cast<int16_t>(0xFF00)), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(greenBlue, alphaRed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(greenBlue, alphaRed));
}
#endif

void widenRow(const Pixel* source, uint32_t* out) {
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= kSurfaceWidth; x += 8) widenEight(source + x, out + x);
#endif
    const auto& widen = argbOf565();
    for (; x < kSurfaceWidth; ++x) out[x] = widen[source[x]];
}

// The blend of two byte rows, `weight` 256ths of the second, rounded.
void blendRows(const uint8_t* first, const uint8_t* second, uint8_t* out, size_t bytes,
               uint16_t weight) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i take = _mm_set1_epi16(static_cast<int16_t>(weight));
    for (; i + kStep <= bytes; i += kStep)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         blendPixels(load16(first + i), load16(second + i), take, take));
#endif
    for (; i < bytes; ++i) out[i] = blendByte(first[i], second[i], weight);
}

}  // namespace

SharpLayout sharpLayout(int32_t outputWidth, int32_t outputHeight) {
    const int32_t factor =
        std::max(1, std::min(outputWidth / kSurfaceWidth, outputHeight / kSurfaceHeight));
    const double scale = std::min(static_cast<double>(outputWidth) / kSurfaceWidth,
                                  static_cast<double>(outputHeight) / kSurfaceHeight);
    // Rounded as the window's present has always placed the frame; no larger than
    // the output, so the conversions cannot overflow.
    const auto width = static_cast<int32_t>(kSurfaceWidth * scale + 0.5);
    const auto height = static_cast<int32_t>(kSurfaceHeight * scale + 0.5);
    return {factor, (outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// Output pixel o samples the whole-factor image at its centre, (o + 0.5) * m / t
// for m pixels of that image across t of the output, between that image's pixel
// centres, and at its edges the edge pixel, as a GPU's bilinear sampler does. The
// whole-factor image's pixel i is the frame's pixel i / factor.
std::vector<SharpScaler::Tap> SharpScaler::taps(int32_t frameLength, int32_t factor,
                                                int32_t outputLength) {
    const int64_t imageLength = int64_t{frameLength} * factor;
    std::vector<Tap> result(static_cast<size_t>(outputLength));
    for (int32_t o = 0; o < outputLength; ++o) {
        // The sampling position in 256ths of a pixel, from the first pixel's centre.
        const int64_t position =
            std::max<int64_t>(0, ((2 * int64_t{o} + 1) * imageLength * 128) / outputLength - 128);
        int64_t pixel = position >> 8;
        auto weight = static_cast<uint16_t>(position & 255);
        if (pixel >= imageLength - 1) {
            pixel = imageLength - 1;
            weight = 0;
        }
        const auto first = static_cast<int32_t>(pixel / factor);
        const auto second = static_cast<int32_t>((pixel + (weight ? 1 : 0)) / factor);
        result[static_cast<size_t>(o)] = {first, second, first == second ? uint16_t{0} : weight};
    }
    return result;
}

void SharpScaler::plan(const ArgbImage& target) {
    planned_ = target;
    layout_ = sharpLayout(target.width, target.height);
    const std::vector<Tap> columns = taps(kSurfaceWidth, layout_.factor, layout_.width);
    rows_ = taps(kSurfaceHeight, layout_.factor, layout_.height);
    const auto width = static_cast<size_t>(layout_.width);
    firstColumn_.resize(width);
    secondColumn_.resize(width);
    columnWeight_.resize(width * 4);
    columnsBlend_ = false;
    for (size_t x = 0; x < width; ++x) {
        columnsBlend_ = columnsBlend_ || columns[x].weight != 0;
        firstColumn_[x] = columns[x].first;
        secondColumn_[x] = columns[x].second;
        std::fill_n(&columnWeight_[x * 4], 4, columns[x].weight);
    }
    widened_.resize(kSurfaceWidth);
    for (auto& row : scaled_) row.resize(width);
}

void SharpScaler::clearBars(const ArgbImage& target) const {
    for (int32_t y = 0; y < target.height; ++y) {
        uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        if (y < layout_.y || y >= layout_.y + layout_.height) {
            std::fill_n(row, target.width, kBlack);
            continue;
        }
        std::fill_n(row, layout_.x, kBlack);
        std::fill(row + layout_.x + layout_.width, row + target.width, kBlack);
    }
}

// The frame's row scaled across into one of the two row buffers, leaving alone the
// one that holds `keepRow`.
const uint8_t* SharpScaler::scaledRow(const Pixel* frame, int32_t frameRow, int32_t keepRow) {
    for (int slot = 0; slot < 2; ++slot)
        if (scaledRow_[slot] == frameRow)
            return reinterpret_cast<const uint8_t*>(scaled_[slot].data());
    const int slot = scaledRow_[0] == keepRow ? 1 : 0;
    scaledRow_[slot] = frameRow;

    widenRow(frame + static_cast<std::ptrdiff_t>(frameRow) * kSurfaceWidth, widened_.data());
    const size_t width = firstColumn_.size();
    auto* out = reinterpret_cast<uint8_t*>(scaled_[slot].data());
    if (!columnsBlend_) {  // a whole factor across: the frame's pixels repeated
        for (size_t x = 0; x < width; ++x) scaled_[slot][x] = widened_[firstColumn_[x]];
        return out;
    }
    // Four output pixels at a time: the frame's pixels each one blends, gathered,
    // and their weights, one for each byte.
    size_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
        const int32_t* first = &firstColumn_[x];
        const int32_t* second = &secondColumn_[x];
        const auto pixel = [this](int32_t column) { return static_cast<int>(widened_[column]); };
        const __m128i a =
            _mm_setr_epi32(pixel(first[0]), pixel(first[1]), pixel(first[2]), pixel(first[3]));
        const __m128i b =
            _mm_setr_epi32(pixel(second[0]), pixel(second[1]), pixel(second[2]), pixel(second[3]));
        const uint16_t* weights = &columnWeight_[x * 4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4),
                         blendPixels(a, b, load16(weights), load16(weights + 8)));
    }
#endif
    for (size_t i = x * 4; i < width * 4; ++i) {
        const auto* a = reinterpret_cast<const uint8_t*>(&widened_[firstColumn_[i / 4]]);
        const auto* b = reinterpret_cast<const uint8_t*>(&widened_[secondColumn_[i / 4]]);
        out[i] = blendByte(a[i % 4], b[i % 4], columnWeight_[i]);
    }
    return out;
}

void SharpScaler::show(const Pixel* frame, const ArgbImage& target) {
    if (target.width <= 0 || target.height <= 0) return;
    const bool sameTarget = target.pixels == planned_.pixels && target.width == planned_.width &&
                            target.height == planned_.height && target.pitch == planned_.pitch;
    if (!sameTarget) {
        plan(target);
        clearBars(target);
    }
    scaledRow_[0] = scaledRow_[1] = -1;  // a new frame
    const size_t rowBytes = static_cast<size_t>(layout_.width) * 4;
    for (int32_t y = 0; y < layout_.height; ++y) {
        const Tap& tap = rows_[static_cast<size_t>(y)];
        auto* out = reinterpret_cast<uint8_t*>(
            target.pixels + static_cast<std::ptrdiff_t>(layout_.y + y) * target.pitch + layout_.x);
        const uint8_t* first = scaledRow(frame, tap.first, tap.second);
        if (tap.weight == 0) {
            std::memcpy(out, first, rowBytes);
            continue;
        }
        const uint8_t* second = scaledRow(frame, tap.second, tap.first);
        blendRows(first, second, out, rowBytes, tap.weight);
    }
}

}  // namespace quarn
