// frame-compare [--ignore x0,y0,x1,y1]... [--scale N] EXPECTED.png ACTUAL DIFF.png
// Compares two pictures by their decoded pixels, not their file bytes. ACTUAL is a
// PNG file or an X window dump (.xwd) of a screen. Pixels in an ignored region
// (x0 <= x < x1, y0 <= y < y1) are not compared. --scale N compares ACTUAL with
// EXPECTED enlarged N times, each pixel a square of N by N, as a window shows the
// frame at a whole factor; regions are then given in EXPECTED's pixels. When they differ, prints
// how many pixels differ and their bounding box, and writes a difference picture: the expected
// frame dimmed, differing pixels in magenta.
// Exits 0 when equal, 1 when they differ, 2 when a picture cannot be read.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compare/xwd_file.h"

namespace {

struct Rgb {
    png_uint_32 width = 0, height = 0;
    std::vector<png_byte> bytes;  // three per pixel, rows top to bottom
};

std::optional<Rgb> readPng(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "frame-compare: cannot read %s: %s\n", path, image.message);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    Rgb picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.bytes.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr)) {
        std::fprintf(stderr, "frame-compare: cannot decode %s: %s\n", path, image.message);
        return std::nullopt;
    }
    return picture;
}

std::optional<Rgb> readXwdPicture(const char* path) {
    try {
        const quarn::testing::Screenshot shot = quarn::testing::readXwd(path);
        Rgb picture;
        picture.width = shot.width;
        picture.height = shot.height;
        for (const uint32_t rgb : shot.rgb) {
            picture.bytes.push_back(static_cast<png_byte>(rgb >> 16));
            picture.bytes.push_back(static_cast<png_byte>(rgb >> 8));
            picture.bytes.push_back(static_cast<png_byte>(rgb));
        }
        return picture;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame-compare: cannot read %s: %s\n", path, error.what());
        return std::nullopt;
    }
}

std::optional<Rgb> readPicture(const std::string& path) {
    if (path.ends_with(".xwd")) return readXwdPicture(path.c_str());
    return readPng(path.c_str());
}

struct Region {
    png_uint_32 left = 0, top = 0, right = 0, bottom = 0;
    bool holds(png_uint_32 x, png_uint_32 y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// Each pixel made a square of factor by factor pixels.
Rgb enlarged(const Rgb& picture, png_uint_32 factor) {
    Rgb out;
    out.width = picture.width * factor;
    out.height = picture.height * factor;
    out.bytes.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
    for (png_uint_32 y = 0; y < out.height; ++y)
        for (png_uint_32 x = 0; x < out.width; ++x) {
            const png_byte* pixel =
                &picture.bytes[(static_cast<std::size_t>(y / factor) * picture.width + x / factor) *
                               3];
            out.bytes.insert(out.bytes.end(), pixel, pixel + 3);
        }
    return out;
}

bool writePng(const char* path, const Rgb& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path, 0, picture.bytes.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Region> ignored;
    png_uint_32 scale = 1;
    int first = 1;
    bool usable = true;
    while (usable && first < argc && std::string(argv[first]).starts_with("--")) {
        const std::string option = argv[first];
        if (option == "--ignore" && first + 1 < argc) {
            unsigned left = 0, top = 0, right = 0, bottom = 0;
            usable = std::sscanf(argv[first + 1], "%u,%u,%u,%u", &left, &top, &right, &bottom) == 4;
            ignored.push_back({left, top, right, bottom});
            first += 2;
        } else if (option == "--scale" && first + 1 < argc) {
            usable = std::sscanf(argv[first + 1], "%u", &scale) == 1 && scale >= 1;
            first += 2;
        } else {
            usable = false;
        }
    }
    if (!usable || argc - first != 3) {
        std::fprintf(stderr,
                     "usage: frame-compare [--ignore x0,y0,x1,y1]... [--scale N] EXPECTED.png "
                     "ACTUAL DIFF.png\n");
        return 2;
    }
    const char* diffPath = argv[first + 2];
    auto expected = readPng(argv[first]);
    const auto actual = readPicture(argv[first + 1]);
    if (!expected || !actual) return 2;
    if (scale > 1) {
        expected = enlarged(*expected, scale);
        for (Region& region : ignored)
            region = {region.left * scale, region.top * scale, region.right * scale,
                      region.bottom * scale};
    }
    if (expected->width != actual->width || expected->height != actual->height) {
        std::printf("size differs: expected %ux%u, actual %ux%u\n", expected->width,
                    expected->height, actual->width, actual->height);
        return 1;
    }
    Rgb diff = *expected;
    int64_t differing = 0;
    png_uint_32 left = expected->width, top = expected->height, right = 0, bottom = 0;
    for (png_uint_32 y = 0; y < expected->height; ++y) {
        for (png_uint_32 x = 0; x < expected->width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * expected->width + x) * 3;
            png_byte* out = &diff.bytes[at];
            const bool skipped = std::any_of(ignored.begin(), ignored.end(),
                                             [x, y](const Region& r) { return r.holds(x, y); });
            if (skipped || std::equal(out, out + 3, &actual->bytes[at])) {
                for (int c = 0; c < 3; ++c) out[c] = static_cast<png_byte>(out[c] / 4);
                continue;
            }
            ++differing;
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
            out[0] = 255, out[1] = 0, out[2] = 255;
        }
    }
    if (differing == 0) return 0;
    std::printf("%lld pixels differ, within x %u..%u, y %u..%u; difference picture: %s\n",
                static_cast<long long>(differing), left, right, top, bottom, diffPath);
    if (!writePng(diffPath, diff))
        std::fprintf(stderr, "frame-compare: cannot write %s\n", diffPath);
    return 1;
}
