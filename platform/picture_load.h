#pragma once
// Loading BMP pictures into image items. The header is checked here; the pixels are
// decoded by the decoder that the home installs (any BMP variant its decoder reads:
// 1, 4, 8, 16, 24, 32 bits, RLE, top-down). A header that claims a picture larger
// than kMaxPictureSide in either direction is refused before any pixel memory is
// allocated.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image_list.h"

namespace quarn {

inline constexpr int32_t kMaxPictureSide = 8192;
inline constexpr const char* kFileOpenError = "Datei %s kann nicht geöffnet werden";
inline constexpr const char* kInvalidBitmap = "Ungültiges Bitmap";

// Decodes the bytes of a BMP file whose header has passed the checks into a picture
// in the surface format; raises GameError when it cannot.
using PictureDecoder = Picture (*)(const uint8_t* data, std::size_t size);
void installPictureDecoder(PictureDecoder decoder);

// The file error for a game path, named as the game wrote it (shown in UTF-8).
std::string fileOpenErrorText(const std::string& gamePath);

// Checks the header of BMP file bytes; raises GameError with a clear message for a
// truncated, hostile or unsupported file.
void checkBmpHeader(const uint8_t* data, std::size_t size);

// Checks the header and decodes the bytes with the installed decoder.
Picture decodeBmp(const uint8_t* data, std::size_t size);

// Loads the BMP at a game path (Windows form, relative to the game folder) into the
// item; the item keeps the picture. Raises the file error when it cannot be opened.
void loadPicture(TPictureCollectionItem& item, const std::string& gamePath);

}  // namespace quarn
