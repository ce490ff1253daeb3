#include "homes/web/browser_pictures.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/colour.h"
#include "core/game_error.h"
#include "core/picture_load.h"
#include "core/prepared_pictures.h"
#include "homes/web/page_values.h"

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
namespace {

const uint8_t* bytesOf(const std::string& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

// The prepared pictures of the folder about to start, from a container's bytes.
// Returns whether the container is read; otherwise the reason is on the console, and
// the page has the browser decode the folder's pictures.
bool usePreparedPictures(const std::string& container) {
    auto& prepared = quarn::preparedPictures();
    prepared.clear();
    try {
        for (quarn::PreparedPicture& picture :
             quarn::readPreparedPictures(bytesOf(container), container.size()))
            prepared[{picture.fileBytes, picture.fileHash}] = std::move(picture.picture);
    } catch (const quarn::GameError& error) {
        prepared.clear();
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s", error.what());
        return false;
    }
    return true;
}

// Whether the browser should decode the file: a BMP whose header passes the checks
// (hostile headers are refused before any pixel memory is taken) and whose picture is
// not prepared.
bool mustDecode(const std::string& file) {
    return quarn::browserMustDecode(bytesOf(file), file.size());
}

// The browser's picture of the file, as 8-bit RGBA rows.
void pictureDecoded(const std::string& file, int32_t width, int32_t height,
                    const std::string& rgbaRows) {
    quarn::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (rgbaRows.size() < picture.pixels.size() * 4)
        quarn::throwPageError("The picture's pixels are fewer than its size says");
    const uint8_t* rgba = bytesOf(rgbaRows);
    for (quarn::Pixel& pixel : picture.pixels) {
        pixel = quarn::rgbTo565(rgba[0], rgba[1], rgba[2]);
        rgba += 4;
    }
    quarn::browserResults()[file] = {std::move(picture), {}};
}

// The browser could not decode the file, for this reason.
void pictureUndecodable(const std::string& file, const std::string& reason) {
    quarn::browserResults()[file] = {{}, reason};
}

// After start-up the image lists hold their pictures; the prepared and the browser's
// are let go.
void forgetPictures() {
    quarn::browserResults().clear();
    quarn::preparedPictures().clear();
}

}  // namespace

EMSCRIPTEN_BINDINGS(browser_pictures) {
    emscripten::function("usePreparedPictures", &usePreparedPictures);
    emscripten::function("mustDecode", &mustDecode);
    emscripten::function("pictureDecoded", &pictureDecoded);
    emscripten::function("pictureUndecodable", &pictureUndecodable);
    emscripten::function("forgetPictures", &forgetPictures);
}
