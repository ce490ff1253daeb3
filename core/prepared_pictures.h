#pragma once
// Pictures decoded ahead of time, kept as the image lists keep them, so that a home
// can start a game folder without decoding its BMP files. Each picture is found by
// the BMP file it was decoded from: that file's length and FNV-1a hash.
//
// The container, all numbers little-endian:
//   "QPIC", version (u32, 1), picture count (u32), then for each picture:
//   file length (u32), file hash (u64), width (u32), height (u32),
//   width * height RGB565 pixels (u16 each), row-major, top row first.
// Nothing follows the last picture. A container is outside input: it is read only
// when every picture has sides of 1 to kMaxPictureSide, all pixels are present, and
// the pictures together stay within kFolderPictureBytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/image_list.h"
#include "core/picture_load.h"

namespace quarn {

struct PreparedPicture {
    uint32_t fileBytes = 0;  // the length of the BMP file it was decoded from
    uint64_t fileHash = 0;   // that file's bmpFileHash
    Picture picture;
};

// The FNV-1a 64-bit hash of a file's bytes.
uint64_t bmpFileHash(const uint8_t* data, std::size_t size);

std::vector<uint8_t> writePreparedPictures(const std::vector<PreparedPicture>& pictures);

// The container's pictures; raises GameError naming what is wrong with it. The
// pictures together may take budgetBytes.
std::vector<PreparedPicture> readPreparedPictures(const uint8_t* data, std::size_t size,
                                                  uint64_t budgetBytes = kFolderPictureBytes);

}  // namespace quarn
