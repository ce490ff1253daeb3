#pragma once
// Pictures for the game's loads in the browser. The bundled folder's come prepared
// (core/prepared_pictures.h) and are found by their file's length and hash. Any
// other picture is decoded by the browser's own decoder, which decodes only
// asynchronously: the page decodes every such picture of a game folder before the
// game starts and hands the results over here. The installed decoder then gives each
// BMP file's bytes the picture prepared or made for them.

#include <cstddef>
#include <cstdint>

#include "core/image_list.h"

namespace quarn {

// The installed picture decoder: the picture prepared or the browser's for these file
// bytes; raises
// "Ungültiges Bitmap" with the browser's reason when it could not decode them.
Picture pictureDecodedByBrowser(const uint8_t* data, std::size_t size);

// Whether the browser must decode these file bytes before the game starts: a BMP
// whose header passes the checks and whose picture is not prepared.
bool browserMustDecode(const uint8_t* data, std::size_t size);

}  // namespace quarn
