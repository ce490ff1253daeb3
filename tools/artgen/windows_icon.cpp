#include "tools/artgen/windows_icon.h"

#include <stdexcept>

#include "tools/artgen/tank_icon.h"
#include "tools/png/png_encoder.h"

namespace quarn::artgen {

namespace {

// Smaller pictures are bitmaps; Windows stores this size and up as PNG.
constexpr int32_t kPngFrom = 256;
constexpr uint32_t kDirectoryBytes = 6;
constexpr uint32_t kEntryBytes = 16;
constexpr uint32_t kBitmapHeaderBytes = 40;

void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 32-bit bottom-up bitmap twice as high as the picture, as icons have it: the
// colour rows, then the mask, one bit a pixel set where the picture is transparent,
// each row padded to four bytes.
std::string iconBitmap(const IconImage& image) {
    const auto size = static_cast<uint32_t>(image.size);
    const uint32_t maskRowBytes = (size + 31) / 32 * 4;
    std::string out;
    put(out, kBitmapHeaderBytes, 4);
    put(out, size, 4);
    put(out, size * 2, 4);
    put(out, 1, 2);   // planes
    put(out, 32, 2);  // bits a pixel
    put(out, 0, 4);   // no compression
    put(out, size * size * 4 + maskRowBytes * size, 4);
    put(out, 0, 4), put(out, 0, 4), put(out, 0, 4), put(out, 0, 4);
    for (uint32_t row = size; row-- > 0;) {
        for (uint32_t x = 0; x < size; ++x) {
            const uint8_t* p = &image.rgba[(row * size + x) * 4];
            out += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                    static_cast<char>(p[3])};
        }
    }
    for (uint32_t row = size; row-- > 0;) {
        std::string bits(maskRowBytes, '\0');
        for (uint32_t x = 0; x < size; ++x)
            if (image.rgba[(row * size + x) * 4 + 3] == 0)
                bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
        out += bits;
    }
    return out;
}

}  // namespace

std::string encodeIco(const std::vector<IconImage>& images) {
    std::vector<std::string> data;
    for (const IconImage& image : images) {
        if (image.size < 1 || image.size > 256)
            throw std::invalid_argument("an icon is 1 to 256 pixels wide");
        if (image.rgba.size() != static_cast<std::size_t>(image.size) * image.size * 4)
            throw std::invalid_argument("the icon's pixels do not fill it");
        data.push_back(image.size >= kPngFrom ? png::encodePng(image.size, image.size,
                                                               png::PixelFormat::Rgba, image.rgba)
                                              : iconBitmap(image));
    }
    std::string out;
    put(out, 0, 2);  // reserved
    put(out, 1, 2);  // an icon, not a cursor
    put(out, static_cast<uint32_t>(images.size()), 2);
    auto offset = static_cast<uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto edge = static_cast<uint32_t>(images[i].size % 256);  // 0 stands for 256
        put(out, edge, 1);
        put(out, edge, 1);
        put(out, 0, 1);  // no palette
        put(out, 0, 1);
        put(out, 1, 2);   // planes
        put(out, 32, 2);  // bits a pixel
        put(out, static_cast<uint32_t>(data[i].size()), 4);
        put(out, offset, 4);
        offset += static_cast<uint32_t>(data[i].size());
    }
    for (const std::string& bytes : data) out += bytes;
    return out;
}

GeneratedFile windowsTankIcon() {
    std::vector<IconImage> images;
    for (const int32_t size : kWindowsIconSizes) images.push_back({size, tankIconPixels(size)});
    return {"quarn.ico", encodeIco(images)};
}

}  // namespace quarn::artgen
