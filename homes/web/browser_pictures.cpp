#include "homes/web/browser_pictures.h"

#include <emscripten/emscripten.h>

#include <string>
#include <unordered_map>

#include "core/colour.h"
#include "core/game_error.h"
#include "core/picture_load.h"

namespace quarn {

namespace {

struct BrowserResult {
    Picture picture;
    std::string failure;  // the browser's reason when it could not decode the file
};

// By the file's whole contents: a game path may name a file in any case, and the
// decoder sees only the bytes.
std::unordered_map<std::string, BrowserResult>& browserResults() {
    static std::unordered_map<std::string, BrowserResult> results;
    return results;
}

std::string bytesKey(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

Picture pictureDecodedByBrowser(const uint8_t* data, std::size_t size) {
    const auto& results = browserResults();
    const auto found = results.find(bytesKey(data, size));
    if (found == results.end())
        throw GameError(std::string(kInvalidBitmap) + ": vom Browser nicht gelesen");
    if (!found->second.failure.empty())
        throw GameError(std::string(kInvalidBitmap) + ": " + found->second.failure);
    return found->second.picture;
}

}  // namespace quarn

// The page's side of the decoding, in the order it calls them, each with the bytes
// of one file.
extern "C" {

// Whether the file is a BMP whose header passes the checks, so that the browser
// should decode it: hostile headers are refused before any pixel memory is taken.
EMSCRIPTEN_KEEPALIVE int quarn_picture_wanted(const uint8_t* data, std::size_t size) {
    try {
        quarn::checkBmpHeader(data, size);
    } catch (const quarn::GameError&) {
        return 0;  // loading it raises the same error with the file's name
    }
    return 1;
}

// The browser's picture of the file, as 8-bit RGBA rows.
EMSCRIPTEN_KEEPALIVE void quarn_picture_decoded(const uint8_t* data, std::size_t size,
                                                int32_t width, int32_t height,
                                                const uint8_t* rgba) {
    quarn::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (quarn::Pixel& pixel : picture.pixels) {
        pixel = quarn::rgbTo565(rgba[0], rgba[1], rgba[2]);
        rgba += 4;
    }
    quarn::browserResults()[quarn::bytesKey(data, size)] = {std::move(picture), {}};
}

EMSCRIPTEN_KEEPALIVE void quarn_picture_undecodable(const uint8_t* data, std::size_t size,
                                                    const char* reason) {
    quarn::browserResults()[quarn::bytesKey(data, size)] = {{}, reason};
}

// After start-up the image lists hold their pictures; the browser's are let go.
EMSCRIPTEN_KEEPALIVE void quarn_forget_pictures() {
    quarn::browserResults().clear();
}
}
