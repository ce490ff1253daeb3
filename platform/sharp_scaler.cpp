#include "platform/sharp_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/back_surface.h"
#include "platform/widen_table.h"

namespace quarn {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The blend of two byte rows, `weight` 256ths of the second, rounded; written byte
// by byte so that the compiler does it in 16-bit vector lanes.
void blendRows(const uint8_t* __restrict first, const uint8_t* __restrict second,
               uint8_t* __restrict out, size_t bytes, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>((first[i] * keep + second[i] * weight + 128) >> 8);
}

// The same with a weight for every byte.
void blendRowsByWeights(const uint8_t* __restrict first, const uint8_t* __restrict second,
                        const uint16_t* __restrict weights, uint8_t* __restrict out, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(
            (first[i] * (256u - weights[i]) + second[i] * weights[i] + 128) >> 8);
}

}  // namespace

SharpLayout sharpLayout(int32_t outputWidth, int32_t outputHeight) {
    const int32_t factor =
        std::max(1, std::min(outputWidth / kSurfaceWidth, outputHeight / kSurfaceHeight));
    const double scale = std::min(static_cast<double>(outputWidth) / kSurfaceWidth,
                                  static_cast<double>(outputHeight) / kSurfaceHeight);
    // Rounded as the window's present has always placed the frame.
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
    columns_ = taps(kSurfaceWidth, layout_.factor, layout_.width);
    rows_ = taps(kSurfaceHeight, layout_.factor, layout_.height);
    const auto width = static_cast<size_t>(layout_.width);
    firstColumn_.resize(width);
    secondColumn_.resize(width);
    columnWeight_.resize(width * 4);
    for (size_t x = 0; x < width; ++x) {
        firstColumn_[x] = columns_[x].first;
        secondColumn_[x] = columns_[x].second;
        std::fill_n(&columnWeight_[x * 4], 4, columns_[x].weight);
    }
    widened_.resize(kSurfaceWidth);
    gatheredFirst_.resize(width);
    gatheredSecond_.resize(width);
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

    const auto& widen = argbOf565();
    const Pixel* source = frame + static_cast<std::ptrdiff_t>(frameRow) * kSurfaceWidth;
    for (int32_t x = 0; x < kSurfaceWidth; ++x) widened_[x] = widen[source[x]];
    const size_t width = gatheredFirst_.size();
    for (size_t x = 0; x < width; ++x) {
        gatheredFirst_[x] = widened_[firstColumn_[x]];
        gatheredSecond_[x] = widened_[secondColumn_[x]];
    }
    auto* out = reinterpret_cast<uint8_t*>(scaled_[slot].data());
    blendRowsByWeights(reinterpret_cast<const uint8_t*>(gatheredFirst_.data()),
                       reinterpret_cast<const uint8_t*>(gatheredSecond_.data()),
                       columnWeight_.data(), out, width * 4);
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
