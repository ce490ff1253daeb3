// frame-compare [--ignore x0,y0,x1,y1]... [--readout EXPECTED ACTUAL | --scale N]
//               EXPECTED.png ACTUAL DIFF.png
// Compares two pictures by their decoded pixels, not their file bytes. ACTUAL is a
// PNG file or an X window dump (.xwd) of a screen. Pixels in an ignored region
// (x0 <= x < x1, y0 <= y < y1) are not compared. --scale N compares ACTUAL with
// EXPECTED enlarged N times, each pixel a square of N by N, as a window shows the
// frame at a whole factor; regions are then given in EXPECTED's pixels. When they differ, prints
// how many pixels differ and their bounding box, and writes a difference picture: the expected
// frame dimmed, differing pixels in magenta.
// --readout takes the readout's texts as quarn-sim writes them (one line per text:
// the box's width and height, a space, the text) for both frames. The texts must be
// the same; the readout's boxes, drawn by whatever font the machine has, are left
// out of the pixel comparison and checked on their own in the actual frame: each
// stands at its place, is red where there is no text, and shows text from its
// first character to its last.
// Exits 0 when equal, 1 when they differ, 2 when a picture cannot be read.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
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

// One text of the readout as drawn: its box and the text.
struct ReadoutLine {
    png_uint_32 width = 0, height = 0;
    std::string text;
};

std::optional<std::vector<ReadoutLine>> readReadout(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "frame-compare: cannot read %s\n", path);
        return std::nullopt;
    }
    std::vector<ReadoutLine> lines;
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        ReadoutLine line;
        if (!(fields >> line.width >> line.height) || fields.get() != ' ') {
            std::fprintf(stderr, "frame-compare: %s: not a readout line: %s\n", path, row.c_str());
            return std::nullopt;
        }
        std::getline(fields, line.text);
        lines.push_back(line);
    }
    return lines;
}

// The readout's lines stand at the frame's left edge, one every 15 rows from the top.
constexpr png_uint_32 kReadoutLineStep = 15;

Region readoutBox(const std::vector<ReadoutLine>& lines, std::size_t index) {
    const png_uint_32 top = static_cast<png_uint_32>(index) * kReadoutLineStep;
    return {0, top, lines[index].width, top + lines[index].height};
}

// Red, and red darkened by the readout's black text.
bool isReadoutColour(const png_byte* pixel) {
    return pixel[1] == 0 && pixel[2] == 0;
}
bool isReadoutBackground(const png_byte* pixel) {
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
}

// Checks the readout in the actual frame; prints what is wrong and returns false.
bool checkReadout(const Rgb& actual, const std::vector<ReadoutLine>& lines) {
    bool good = true;
    const auto at = [&actual](png_uint_32 x, png_uint_32 y) {
        return &actual.bytes[(static_cast<std::size_t>(y) * actual.width + x) * 3];
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Region box = readoutBox(lines, i);
        if (box.right > actual.width || box.bottom > actual.height) {
            std::printf("readout line %zu (\"%s\"): its box %ux%u leaves the frame\n", i + 1,
                        lines[i].text.c_str(), lines[i].width, lines[i].height);
            good = false;
            continue;
        }
        int64_t foreign = 0;
        for (png_uint_32 y = box.top; y < box.bottom; ++y)
            for (png_uint_32 x = box.left; x < box.right; ++x)
                foreign += !isReadoutColour(at(x, y));
        if (foreign > 0) {
            std::printf(
                "readout line %zu (\"%s\"): %lld pixels of its box are neither red nor "
                "text\n",
                i + 1, lines[i].text.c_str(), static_cast<long long>(foreign));
            good = false;
        }
        if (lines[i].text.empty()) continue;
        // Text in the rows the next line's box leaves free: from within the first
        // character's width to within the last one's.
        const png_uint_32 bottom =
            i + 1 < lines.size() ? std::min(box.bottom, readoutBox(lines, i + 1).top) : box.bottom;
        png_uint_32 first = box.right, last = 0;
        for (png_uint_32 y = box.top; y < bottom; ++y) {
            for (png_uint_32 x = box.left; x < box.right; ++x) {
                if (isReadoutBackground(at(x, y))) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        const png_uint_32 characterWidth =
            std::max<png_uint_32>(1, box.right / static_cast<png_uint_32>(lines[i].text.size()));
        if (first == box.right) {
            std::printf("readout line %zu (\"%s\"): no text in its box\n", i + 1,
                        lines[i].text.c_str());
            good = false;
        } else if (first >= characterWidth || last + characterWidth < box.right) {
            std::printf(
                "readout line %zu (\"%s\"): text only in columns %u..%u of its box's "
                "%u\n",
                i + 1, lines[i].text.c_str(), first, last, box.right);
            good = false;
        }
    }
    return good;
}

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
    const char* readoutPaths[2] = {nullptr, nullptr};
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
        } else if (option == "--readout" && first + 2 < argc) {
            readoutPaths[0] = argv[first + 1];
            readoutPaths[1] = argv[first + 2];
            first += 3;
        } else {
            usable = false;
        }
    }
    // The readout is checked at the frame's own size.
    if (!usable || argc - first != 3 || (scale > 1 && readoutPaths[0])) {
        std::fprintf(stderr,
                     "usage: frame-compare [--ignore x0,y0,x1,y1]... [--readout EXPECTED ACTUAL | "
                     "--scale N] EXPECTED.png ACTUAL DIFF.png\n");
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
    bool readoutGood = true;
    if (readoutPaths[0]) {
        const auto expectedReadout = readReadout(readoutPaths[0]);
        const auto actualReadout = readReadout(readoutPaths[1]);
        if (!expectedReadout || !actualReadout) return 2;
        const std::size_t lines = std::max(expectedReadout->size(), actualReadout->size());
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string want = i < expectedReadout->size() ? (*expectedReadout)[i].text : "-";
            const std::string got = i < actualReadout->size() ? (*actualReadout)[i].text : "-";
            if (i < expectedReadout->size() && i < actualReadout->size() && want == got) continue;
            std::printf("readout line %zu: expected \"%s\", actual \"%s\"\n", i + 1, want.c_str(),
                        got.c_str());
            readoutGood = false;
        }
        for (const auto* readout : {&*expectedReadout, &*actualReadout})
            for (std::size_t i = 0; i < readout->size(); ++i)
                ignored.push_back(readoutBox(*readout, i));
        readoutGood = checkReadout(*actual, *actualReadout) && readoutGood;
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
    if (differing == 0) return readoutGood ? 0 : 1;
    std::printf("%lld pixels differ, within x %u..%u, y %u..%u; difference picture: %s\n",
                static_cast<long long>(differing), left, right, top, bottom, diffPath);
    if (!writePng(diffPath, diff))
        std::fprintf(stderr, "frame-compare: cannot write %s\n", diffPath);
    return 1;
}
