#pragma once
// Loading BMP pictures into image items. The header is checked here; the pixels are
// decoded by the decoder that the home installs (any BMP variant its decoder reads:
// 1, 4, 8, 16, 24, 32 bits, RLE, top-down). Before a decoder sees a file, and so
// before any pixel memory is allocated, the header must claim a picture that its
// file can justify: no side beyond kMaxPictureSide, an uncompressed picture with all
// its rows in the file, an RLE picture with no more pixels than its bytes can
// describe, and all pictures of one load together within a budget.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/image_list.h"

namespace quarn {

inline constexpr int32_t kMaxPictureSide = 8192;
inline constexpr const char* kFileOpenError = "Datei %s kann nicht geöffnet werden";
inline constexpr const char* kInvalidBitmap = "Ungültiges Bitmap";
inline constexpr const char* kTruncatedBitmap = "Bitmap ist unvollständig";

// What the decoded pictures of one game folder may take together: hundreds of times
// what the bundled folder takes (under a megabyte), room for a picture of the
// largest side, and little enough that a folder of hostile files cannot strain the
// machine.
inline constexpr uint64_t kFolderPictureBytes = uint64_t{128} << 20;

// The longest picture file read: room for a picture of the largest side at 8 bits a
// pixel, or of a quarter of that area at 32, with the largest header and palette.
// Longer files are refused after reading no more than this.
inline constexpr std::size_t kMaxPictureFileBytes =
    std::size_t{kMaxPictureSide} * kMaxPictureSide + (std::size_t{64} << 10);

// Decodes the bytes of a BMP file whose header has passed the checks into a picture
// in the surface format; raises GameError when it cannot.
using PictureDecoder = Picture (*)(const uint8_t* data, std::size_t size);
void installPictureDecoder(PictureDecoder decoder);

// The decoded bytes that the pictures of one load have taken, against a limit.
class PictureBudget {
public:
    explicit PictureBudget(uint64_t limitBytes = kFolderPictureBytes) : limit_(limitBytes) {}

    uint64_t spent() const { return spent_; }
    // Raises GameError when a picture of this many bytes would go past the limit.
    void checkRoomFor(uint64_t bytes) const;
    void spend(uint64_t bytes) { spent_ += bytes; }

private:
    uint64_t limit_;
    uint64_t spent_ = 0;
};

// The file error for a game path, named as the game wrote it (shown in UTF-8).
std::string fileOpenErrorText(const std::string& gamePath);

// A file that opened but holds no usable picture: its game path, then the reason.
std::string pictureErrorText(const std::string& gamePath, const std::string& reason);

// Checks the header of BMP file bytes before any decoder sees them; raises GameError
// with a clear message for a truncated, hostile or unsupported file. Returns the
// bytes the decoded picture takes.
uint64_t checkBmpHeader(const uint8_t* data, std::size_t size);

// Checks the header, and that the picture fits the budget, and decodes the bytes with
// the installed decoder. Without a budget, a budget of its own.
Picture decodeBmp(const uint8_t* data, std::size_t size, PictureBudget& budget);
Picture decodeBmp(const uint8_t* data, std::size_t size);

// Loads the BMP at a game path (Windows form, relative to the game folder) into the
// item; the item keeps the picture, and the budget counts it. Raises the file error
// when it cannot be opened, and the picture error when it cannot be used.
void loadPicture(TPictureCollectionItem& item, const std::string& gamePath, PictureBudget& budget);

}  // namespace quarn
