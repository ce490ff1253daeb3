#pragma once
// Which BMP file goes into which image-list item, and loading them all.

namespace quarn {

// Loads all 470 images into the main form's image lists; walls, roofs and floor
// tiles are made opaque. Raises the file error at the first file that is missing.
void loadImages();

}  // namespace quarn
