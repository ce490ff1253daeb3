#pragma once
// Which BMP file goes into which image-list item, and loading them all.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn {

class TDXImageList;
class TMainFormComponents;

// One image file and the main-form list item it is loaded into.
struct CatalogueEntry {
    TDXImageList TMainFormComponents::*list;
    int32_t item;
    std::string gamePath;  // Windows form, code page 1252

    // The path in the game folder as people see it: "gfx/ft/geschütz.bmp" (UTF-8).
    std::string folderPath() const;
};

// All 470 files in the order they are loaded.
const std::vector<CatalogueEntry>& imageCatalogue();

// Loads all 470 images into the main form's image lists; walls, roofs and floor
// tiles are made opaque. Raises the file error at the first file that is missing,
// and the picture error at the first that is unusable or takes the pictures past
// the folder's budget.
void loadImages();

// A picture file the game would stop at, with the error text it would stop with.
using PictureProblemReport =
    std::function<void(const CatalogueEntry& entry, const std::string& message)>;

// Loads all 470 images into the image lists of a form, as loadImages does. With a
// report, every file that cannot be loaded is reported and loading goes on: its item
// stays empty, and takes nothing of the budget.
void loadImagesInto(TMainFormComponents& form, const PictureProblemReport& report = {});

}  // namespace quarn
