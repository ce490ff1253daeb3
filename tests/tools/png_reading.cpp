/*
 * Decodes a PNG held in memory through libpng's simplified API, first the header and then the
 * pixels, and turns a failure of either step into an exception.
 */
#include "png_reading.h"

#include <png.h>

#include <stdexcept>

namespace quarn::testing {

DecodedPng decodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("not a PNG file: ") + image.message);
    }
    DecodedPng decoded;
    decoded.width = static_cast<int32_t>(image.width);
    decoded.height = static_cast<int32_t>(image.height);
    decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asks libpng to convert to RGBA. The alpha flag has to be read before this, since the
    // assignment replaces the file's own format.
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot read the PNG file: ") + image.message);
    }
    return decoded;
}

}  // namespace quarn::testing
