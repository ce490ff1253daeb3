/*
 * Reads a BMP file into a Picture of RGB565 pixels. decodeBmp checks the header, the sides and the
 * data length itself before SDL decodes anything, and this order matters because each check builds
 * on values the one before let through. SDL's surface is then converted and copied into memory the
 * Picture owns. Failures found on the way are thrown as GameError, and loadPicture assigns the
 * item's picture only after decoding has succeeded, so a failed load leaves the old one in place.
 */
#include "shell/platform/picture_load.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

#include "shell/platform/game_error.h"
#include "shell/platform/game_path.h"

namespace quarn {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit sides, no compression
constexpr uint32_t kSmallestInfoHeader = 16;  // OS/2 2.x may cut its header short
constexpr uint32_t kLargestInfoHeader = 124;  // BITMAPV5HEADER
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;

constexpr const char* kInvalidBitmap = "Ungültiges Bitmap";
constexpr const char* kTruncatedBitmap = "Bitmap ist unvollständig";

uint16_t readLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t readLe32(const uint8_t* bytes) {
    // Each byte is widened before its shift, since a top byte of 128 or more would overflow a
    // signed int. The bytes 0x28, 0, 0, 0 give 40.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

struct BmpHeader {
    uint32_t headerSize = 0;
    // The sides are 64 bits wide so that even the lowest 32-bit height can be negated.
    int64_t width = 0;
    int64_t height = 0;  // negative for a picture stored top row first
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kCompressionNone;
};

std::string sizeText(int64_t width, int64_t height) {
    return "(" + std::to_string(width) + "×" + std::to_string(height) + ")";
}

BmpHeader readHeader(const uint8_t* data, std::size_t size) {
    // The 4 bytes after the file header hold the info header's size, which is read next, so fewer
    // than 18 bytes cannot be examined.
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        throw GameError(kInvalidBitmap);
    BmpHeader header;
    header.headerSize = readLe32(data + kFileHeaderSize);
    if (header.headerSize != kCoreHeaderSize &&
        (header.headerSize < kSmallestInfoHeader || header.headerSize > kLargestInfoHeader))
        throw GameError(kInvalidBitmap);
    // Past this test the whole header lies in the data. The unconditional reads below end at byte
    // 12 of a core header and byte 16 of an info header, the smallest sizes let through.
    if (size < kFileHeaderSize + header.headerSize) throw GameError(kTruncatedBitmap);

    const uint8_t* info = data + kFileHeaderSize;
    if (header.headerSize == kCoreHeaderSize) {
        header.width = readLe16(info + 4);
        header.height = readLe16(info + 6);
        header.bitsPerPixel = readLe16(info + 10);
    } else {
        // The cast keeps the sign: 0xFFFFFF9C as a height means -100, a picture of 100 rows stored
        // top row first. A negative width is refused later by checkSides.
        header.width = static_cast<int32_t>(readLe32(info + 4));
        header.height = static_cast<int32_t>(readLe32(info + 8));
        header.bitsPerPixel = readLe16(info + 14);
        // A header of 16 to 19 bytes ends before this field is complete and counts as
        // uncompressed.
        if (header.headerSize >= 20) header.compression = readLe32(info + 16);
    }
    return header;
}

void checkSides(const BmpHeader& header) {
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    if (header.width < 1 || rows < 1)
        throw GameError("Ungültige Bildgröße " + sizeText(header.width, header.height));
    if (header.width > kMaxPictureSide || rows > kMaxPictureSide)
        throw GameError("Bild zu groß " + sizeText(header.width, header.height));
}

// An uncompressed picture needs all its rows in the file; checking that first keeps
// a short file from making the loader allocate the whole picture.
void checkUncompressedLength(const BmpHeader& header, std::size_t size) {
    const bool uncompressed = header.compression == kCompressionNone ||
                              header.compression == kCompressionBitfields ||
                              header.compression == kCompressionAlphaBitfields;
    // With other compressions the length does not follow from the sides, so those files are left
    // to SDL to judge.
    if (!uncompressed || header.bitsPerPixel == 0 || header.bitsPerPixel > 32) return;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is
    // 4 units, so 16 bytes.
    const int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    // This is a lower bound, as a colour table is not counted. Two such rows after a 40-byte
    // header need 14 + 40 + 32 = 86 bytes.
    const int64_t needed =
        static_cast<int64_t>(kFileHeaderSize + header.headerSize) + rowBytes * rows;
    if (static_cast<int64_t>(size) < needed) throw GameError(kTruncatedBitmap);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr loadSurface(const uint8_t* data, std::size_t size) {
    // SDL takes the length as an int, so a larger size would be changed by the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) throw GameError(kInvalidBitmap);
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr)
        throw GameError(std::string("Bitmap kann nicht gelesen werden: ") + SDL_GetError());
    // The 1 makes SDL close the stream, on failure too, so it must not be closed here.
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) throw GameError(std::string(kInvalidBitmap) + ": " + SDL_GetError());
    // Whatever the file's depth, copyPixels relies on 16-bit pixels.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted)
        throw GameError(std::string("Bitmap kann nicht umgewandelt werden: ") + SDL_GetError());
    return converted;
}

Picture copyPixels(SDL_Surface& surface) {
    if (SDL_LockSurface(&surface) != 0)
        throw GameError(std::string("Bitmap kann nicht gelesen werden: ") + SDL_GetError());
    Picture picture;
    picture.width = surface.w;
    picture.height = surface.h;
    picture.pixels.resize(static_cast<std::size_t>(surface.w) *
                          static_cast<std::size_t>(surface.h));
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * sizeof(Pixel);
    // Copied row by row because the surface's pitch may be longer than a row's pixels, for
    // instance 8 bytes for three pixels of 2 bytes, while the Picture has no gaps.
    for (int32_t y = 0; y < surface.h; ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * surface.w,
                    source + static_cast<std::size_t>(y) * surface.pitch, rowBytes);
    }
    SDL_UnlockSurface(&surface);
    return picture;
}

}  // namespace

std::string fileOpenErrorText(const std::string& gamePath) {
    std::string text = kFileOpenError;
    // kFileOpenError must contain %s; without it find gives npos and replace throws
    // std::out_of_range.
    text.replace(text.find("%s"), 2, cp1252ToUtf8(gamePath));
    return text;
}

Picture decodeBmp(const uint8_t* data, std::size_t size) {
    const BmpHeader header = readHeader(data, size);
    checkSides(header);
    checkUncompressedLength(header, size);
    const SurfacePtr surface = loadSurface(data, size);
    return copyPixels(*surface);
}

void loadPicture(TPictureCollectionItem& item, const std::string& gamePath) {
    const auto contents = readGameFile(gamePath);
    if (!contents) throw GameError(fileOpenErrorText(gamePath));
    item.picture = decodeBmp(reinterpret_cast<const uint8_t*>(contents->data()), contents->size());
}

}  // namespace quarn
