#include "core/picture_load.h"

#include <algorithm>

#include "core/game_error.h"
#include "core/game_path.h"

namespace quarn {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit sides, no compression
constexpr uint32_t kSmallestInfoHeader = 16;  // OS/2 2.x may cut its header short
constexpr uint32_t kLargestInfoHeader = 124;  // BITMAPV5HEADER
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;
constexpr int64_t kRlePixelsPerTwoBytes = 255;

PictureDecoder pictureDecoder = nullptr;

uint16_t readLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t readLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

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
        header.width = static_cast<int32_t>(readLe32(info + 4));
        header.height = static_cast<int32_t>(readLe32(info + 8));
        header.bitsPerPixel = readLe16(info + 14);
        if (header.headerSize >= 20) header.compression = readLe32(info + 16);
    }
    return header;
}

int64_t rowCount(const BmpHeader& header) {
    return header.height < 0 ? -header.height : header.height;
}

void checkSides(const BmpHeader& header) {
    const int64_t rows = rowCount(header);
    if (header.width < 1 || rows < 1)
        throw GameError("Ungültige Bildgröße " + sizeText(header.width, header.height));
    if (header.width > kMaxPictureSide || rows > kMaxPictureSide)
        throw GameError("Bild zu groß " + sizeText(header.width, header.height));
}

// An uncompressed picture needs all its rows in the file; checking that first keeps
// a short file from making the loader allocate the whole picture.
void checkUncompressedLength(const BmpHeader& header, std::size_t size) {
    if (header.bitsPerPixel == 0 || header.bitsPerPixel > 32)
        throw GameError(std::string(kInvalidBitmap) + ": " + std::to_string(header.bitsPerPixel) +
                        " Bit pro Pixel");
    const int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const int64_t needed =
        static_cast<int64_t>(kFileHeaderSize + header.headerSize) + rowBytes * rowCount(header);
    if (static_cast<int64_t>(size) < needed) throw GameError(kTruncatedBitmap);
}

// RLE8 and RLE4 describe pixels in two ways only. A run, a count of at most 255 and
// one index (RLE4: two alternating ones), gives at most 255 pixels for two bytes; a
// literal stretch, a zero, a count of at most 255 and the indices (one a byte, RLE4
// two) padded to a word, at most 255 pixels for 130 bytes. The other escapes (end of
// line, delta, end of picture) describe no pixel: they skip, and what they skip stays
// undescribed. So, whatever the skips, the bytes describe at most 255 pixels for every
// two of them. A picture with more pixels must leave some to skips alone; encoders
// describe every pixel of a real picture, while a few bytes skipping across a huge
// picture are what a picture bomb is made of. Every byte after the headers counts,
// the palette's too, which keeps the bound on the generous side.
void checkRleLength(const BmpHeader& header, std::size_t size) {
    const auto dataBytes = static_cast<int64_t>(size - kFileHeaderSize - header.headerSize);
    if (header.width * rowCount(header) > dataBytes / 2 * kRlePixelsPerTwoBytes)
        throw GameError("Bild zu groß für seine Daten (" + std::to_string(header.width) + "×" +
                        std::to_string(header.height) + " aus " + std::to_string(dataBytes) +
                        " Byte)");
}

// The decoded size must be justified by the file: all rows present, or all pixels
// describable. Other compressions give no such bound and are refused.
void checkDataLength(const BmpHeader& header, std::size_t size) {
    switch (header.compression) {
        case kCompressionNone:
        case kCompressionBitfields:
        case kCompressionAlphaBitfields:
            checkUncompressedLength(header, size);
            return;
        case kCompressionRle8:
        case kCompressionRle4:
            checkRleLength(header, size);
            return;
        default:
            throw GameError(std::string(kInvalidBitmap) + ": Kompression " +
                            std::to_string(header.compression) + " wird nicht unterstützt");
    }
}

uint64_t decodedBytes(const Picture& picture) {
    return picture.pixels.size() * sizeof(Pixel);
}

}  // namespace

void installPictureDecoder(PictureDecoder decoder) {
    pictureDecoder = decoder;
}

void PictureBudget::checkRoomFor(uint64_t bytes) const {
    if (bytes > limit_ - std::min(spent_, limit_))
        throw GameError("Die Bilder brauchen zusammen mehr als " + std::to_string(limit_ >> 20) +
                        " MB Speicher");
}

std::string fileOpenErrorText(const std::string& gamePath) {
    std::string text = kFileOpenError;
    text.replace(text.find("%s"), 2, cp1252ToUtf8(gamePath));
    return text;
}

std::string pictureErrorText(const std::string& gamePath, const std::string& reason) {
    return "Datei " + cp1252ToUtf8(gamePath) + ": " + reason;
}

uint64_t checkBmpHeader(const uint8_t* data, std::size_t size) {
    const BmpHeader header = readHeader(data, size);
    checkSides(header);
    checkDataLength(header, size);
    return static_cast<uint64_t>(header.width * rowCount(header)) * sizeof(Pixel);
}

Picture decodeBmp(const uint8_t* data, std::size_t size, PictureBudget& budget) {
    budget.checkRoomFor(checkBmpHeader(data, size));
    if (pictureDecoder == nullptr) throw GameError("Kein Bilddecoder");
    Picture picture = pictureDecoder(data, size);
    budget.spend(decodedBytes(picture));
    return picture;
}

Picture decodeBmp(const uint8_t* data, std::size_t size) {
    PictureBudget budget;
    return decodeBmp(data, size, budget);
}

void loadPicture(TPictureCollectionItem& item, const std::string& gamePath, PictureBudget& budget) {
    const auto contents = readGameFile(gamePath, kMaxPictureFileBytes);
    if (!contents) throw GameError(fileOpenErrorText(gamePath));
    try {
        if (contents->size() > kMaxPictureFileBytes)
            throw GameError("Bilddatei länger als " + std::to_string(kMaxPictureFileBytes >> 20) +
                            " MB");
        item.picture =
            decodeBmp(reinterpret_cast<const uint8_t*>(contents->data()), contents->size(), budget);
    } catch (const GameError& error) {
        throw GameError(pictureErrorText(gamePath, error.what()));
    }
}

}  // namespace quarn
