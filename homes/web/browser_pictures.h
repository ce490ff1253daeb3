#pragma once
// Pictures decoded by the browser's own decoder. The browser decodes only
// asynchronously, so the page decodes every picture of a game folder before the
// game starts and hands the results over here; the installed decoder then gives
// each BMP file's bytes the picture the browser made of them.

#include <cstddef>
#include <cstdint>

#include "core/image_list.h"

namespace quarn {

// The installed picture decoder: the browser's picture for these file bytes; raises
// "Ungültiges Bitmap" with the browser's reason when it could not decode them.
Picture pictureDecodedByBrowser(const uint8_t* data, std::size_t size);

}  // namespace quarn
