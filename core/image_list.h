#pragma once
// Image lists and their items: one picture per item, kept in the surface's pixel
// format, with the item's transparency settings.

#include <cstdint>
#include <string>
#include <vector>

#include "core/colour.h"

namespace quarn {

// A picture converted to the surface format; row-major, width * height pixels.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Pixel> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

// One item of an image list. Pattern 0 is the whole picture and the only pattern.
struct TPictureCollectionItem {
    Picture picture;  // empty until a file is loaded: an empty item draws nothing
    bool Transparent = false;
    int32_t TransparentColor = clBlack;  // packed colour, compared in the surface format

    bool hasPicture() const { return !picture.empty(); }
};

inline constexpr const char* kListIndexError = "Der Index der Liste überschreitet das Maximum (%d)";

// The list-index error text for an index outside a list.
std::string listIndexErrorText(int32_t index);

class TDXImageList {
public:
    // Creates count items, all with the same transparency settings.
    TDXImageList(int32_t count, bool transparent, int32_t transparentColor);

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    // Raises the list-index error for an index below 0 or not below Count().
    TPictureCollectionItem& Items(int32_t index);
    const TPictureCollectionItem& Items(int32_t index) const;

private:
    std::vector<TPictureCollectionItem> items_;
};

}  // namespace quarn
