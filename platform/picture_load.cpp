/*
 * Reads BMP files by game path, checks their headers and hands the bytes to a decoder installed
 * from outside. The checks run in a fixed order: header fields, then side lengths, then file
 * length, each relying on the one before. The decoder is one pointer shared by the whole program,
 * so it must be installed before the first picture is decoded.
 */
#include "platform/picture_load.h"

#include "platform/game_error.h"
#include "platform/game_path.h"

namespace quarn {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit sides, no compression
constexpr uint32_t kSmallestInfoHeader = 16;  // OS/2 2.x may cut its header short
constexpr uint32_t kLargestInfoHeader = 124;  // BITMAPV5HEADER
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;

constexpr const char* kTruncatedBitmap = "Bitmap ist unvollständig";

PictureDecoder pictureDecoder = nullptr;

uint16_t readLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
// signed int.
uint32_t readLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Sides are 64 bits wide so that negating the smallest 32-bit height and multiplying out the row
// sizes cannot overflow.
struct BmpHeader {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative for a picture stored top row first
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kCompressionNone;
};

std::string sizeText(int64_t width, int64_t height) {
    return "(" + std::to_string(width) + "×" + std::to_string(height) + ")";
}

BmpHeader readHeader(const uint8_t* data, std::size_t size) {
    // Eighteen bytes are the least that hold the file header and the size field read next.
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        throw GameError(kInvalidBitmap);
    BmpHeader header;
    header.headerSize = readLe32(data + kFileHeaderSize);
    if (header.headerSize != kCoreHeaderSize &&
        (header.headerSize < kSmallestInfoHeader || header.headerSize > kLargestInfoHeader))
        throw GameError(kInvalidBitmap);
    if (size < kFileHeaderSize + header.headerSize) throw GameError(kTruncatedBitmap);

    const uint8_t* info = data + kFileHeaderSize;
    if (header.headerSize == kCoreHeaderSize) {
        header.width = readLe16(info + 4);
        header.height = readLe16(info + 6);
        header.bitsPerPixel = readLe16(info + 10);
    } else {
        // The cast to a signed type keeps a top-down height negative; the 12-byte header above has
        // unsigned sides.
        header.width = static_cast<int32_t>(readLe32(info + 4));
        header.height = static_cast<int32_t>(readLe32(info + 8));
        header.bitsPerPixel = readLe16(info + 14);
        // The field ends at byte 20, so a shorter header keeps the default of no compression.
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
    // Compressed data has no length that follows from the sides; bit depths of 0 or above 32 are
    // left to the decoder.
    if (!uncompressed || header.bitsPerPixel == 0 || header.bitsPerPixel > 32) return;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    const int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    const int64_t needed =
        static_cast<int64_t>(kFileHeaderSize + header.headerSize) + rowBytes * rows;
    if (static_cast<int64_t>(size) < needed) throw GameError(kTruncatedBitmap);
}

}  // namespace

void installPictureDecoder(PictureDecoder decoder) {
    pictureDecoder = decoder;
}

std::string fileOpenErrorText(const std::string& gamePath) {
    std::string text = kFileOpenError;
    text.replace(text.find("%s"), 2, cp1252ToUtf8(gamePath));
    return text;
}

void checkBmpHeader(const uint8_t* data, std::size_t size) {
    const BmpHeader header = readHeader(data, size);
    checkSides(header);
    checkUncompressedLength(header, size);
}

Picture decodeBmp(const uint8_t* data, std::size_t size) {
    // Checking first gives a bad file its own error even when no decoder is installed.
    checkBmpHeader(data, size);
    if (pictureDecoder == nullptr) throw GameError("Kein Bilddecoder");
    return pictureDecoder(data, size);
}

void loadPicture(TPictureCollectionItem& item, const std::string& gamePath) {
    const auto contents = readGameFile(gamePath);
    if (!contents) throw GameError(fileOpenErrorText(gamePath));
    // Decoding finishes before the assignment, so a failure leaves the item's old picture in
    // place.
    item.picture = decodeBmp(reinterpret_cast<const uint8_t*>(contents->data()), contents->size());
}

}  // namespace quarn
