/*
 * Turns rows of 8-bit pixels into a PNG file held in a string, with libpng. encodePng checks the
 * sizes, lets a WriteStruct own libpng's two structures and hands them to encodeRows, which sends
 * header, rows and end in the order libpng needs. The compressed bytes come back through
 * appendToString into encodePng's string. A libpng error jumps back into encodeRows, which returns
 * false, and encodePng turns that into an exception.
 */
#include "tools/png/png_encoder.h"

#include <png.h>

#include <cstddef>
#include <stdexcept>

namespace quarn::png {

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flushing, but a null here would make libpng use its own flush, which takes the
// io pointer for a FILE.
void flushNothing(png_structp) {}

// Frees libpng's structures however the encoding ends.
class WriteStruct {
public:
    WriteStruct()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    // libpng ignores a null png_, so this also holds when the creation failed.
    ~WriteStruct() { png_destroy_write_struct(&png_, &info_); }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// libpng reports its errors by longjmp, so nothing with a destructor lives here.
bool encodeRows(png_structp png, png_infop info, int32_t width, int32_t height, int colourType,
                const png_byte* pixels, size_t rowBytes, std::string* out) {
    // setjmp returns 0 when first called and non-zero when libpng jumps back, so it has to come
    // before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string encodePng(int32_t width, int32_t height, PixelFormat format,
                      const std::vector<uint8_t>& pixels) {
    const size_t channels = format == PixelFormat::Rgba ? 4 : 3;
    // The signs are tested before the casts, which would turn a negative size into a huge one. A
    // 2x2 RGB picture needs exactly 2 * 2 * 3 = 12 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * channels) {
        throw std::invalid_argument("the pixels do not fill a picture of that size");
    }
    const WriteStruct write;
    // info_ is created only when png_ exists, so this one test covers both failures.
    if (!write.info()) throw std::runtime_error("libpng could not start a picture");
    std::string out;
    const int colourType =
        format == PixelFormat::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    if (!encodeRows(write.png(), write.info(), width, height, colourType, pixels.data(),
                    static_cast<size_t>(width) * channels, &out)) {
        throw std::runtime_error("libpng could not encode the picture");
    }
    return out;
}

}  // namespace quarn::png
