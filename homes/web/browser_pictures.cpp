#include "homes/web/browser_pictures.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/colour.h"
#include "core/game_error.h"
#include "core/picture_load.h"
#include "core/prepared_pictures.h"

namespace quarn {

namespace {

struct BrowserResult {
    Picture picture;
    std::string failure;  // the browser's reason when it could not decode the file
};

// By the file's whole contents: a game path may name a file in any case, and the
// decoder sees only the bytes. The home's cache, not game state: the same bytes
// always decode to the same picture, so it outlives a restart of the game.
std::unordered_map<std::string, BrowserResult>& browserResults() {
    static std::unordered_map<std::string, BrowserResult> results;
    return results;
}

std::string bytesKey(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// By the file's length and hash, as the container names them.
using PreparedKey = std::pair<uint32_t, uint64_t>;
std::map<PreparedKey, Picture>& preparedPictures() {
    static std::map<PreparedKey, Picture> pictures;
    return pictures;
}

const Picture* preparedPictureOf(const uint8_t* data, std::size_t size) {
    if (size > UINT32_MAX) return nullptr;
    const auto& pictures = preparedPictures();
    const auto found = pictures.find({static_cast<uint32_t>(size), bmpFileHash(data, size)});
    return found == pictures.end() ? nullptr : &found->second;
}

}  // namespace

Picture pictureDecodedByBrowser(const uint8_t* data, std::size_t size) {
    if (const Picture* prepared = preparedPictureOf(data, size)) return *prepared;
    const auto& results = browserResults();
    const auto found = results.find(bytesKey(data, size));
    if (found == results.end())
        throw GameError(std::string(kInvalidBitmap) + ": vom Browser nicht gelesen");
    if (!found->second.failure.empty())
        throw GameError(std::string(kInvalidBitmap) + ": " + found->second.failure);
    return found->second.picture;
}

bool browserMustDecode(const uint8_t* data, std::size_t size) {
    if (preparedPictureOf(data, size)) return false;
    try {
        checkBmpHeader(data, size);
    } catch (const GameError&) {
        return false;  // loading it raises the same error with the file's name
    }
    return true;
}

}  // namespace quarn

// The page's side of the decoding, in the order it calls them, each with the bytes
// of one file.
extern "C" {

// The prepared pictures of the folder about to start, from a container's bytes.
// Returns 1 when the container is read; otherwise 0 with the reason on the console,
// and the page has the browser decode the folder's pictures.
EMSCRIPTEN_KEEPALIVE int quarn_use_prepared_pictures(const uint8_t* data, std::size_t size) {
    auto& prepared = quarn::preparedPictures();
    prepared.clear();
    try {
        for (quarn::PreparedPicture& picture : quarn::readPreparedPictures(data, size))
            prepared[{picture.fileBytes, picture.fileHash}] = std::move(picture.picture);
    } catch (const quarn::GameError& error) {
        prepared.clear();
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s", error.what());
        return 0;
    }
    return 1;
}

// Whether the browser should decode the file: a BMP whose header passes the checks
// (hostile headers are refused before any pixel memory is taken) and whose picture is
// not prepared.
EMSCRIPTEN_KEEPALIVE int quarn_browser_must_decode(const uint8_t* data, std::size_t size) {
    return quarn::browserMustDecode(data, size) ? 1 : 0;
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

// After start-up the image lists hold their pictures; the prepared and the browser's
// are let go.
EMSCRIPTEN_KEEPALIVE void quarn_forget_pictures() {
    quarn::browserResults().clear();
    quarn::preparedPictures().clear();
}
}
