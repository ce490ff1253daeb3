/*
 * Sizes a list once, gives its items shared transparency settings and hands them out through one
 * bounds check.
 */
#include "core/image_list.h"

#include <string_view>
#include <utility>

#include "core/game_error.h"

namespace quarn {

std::string listIndexErrorText(int32_t index) {
    std::string text = kListIndexError;
    // Index 7 turns the "(%d)" of the message into "(7)".
    text.replace(text.find("%d"), std::string_view("%d").size(), std::to_string(index));
    return text;
}

TDXImageList::TDXImageList(int32_t count, bool transparent, int32_t transparentColor)
    : items_(static_cast<std::size_t>(count)) {
    for (TPictureCollectionItem& item : items_) {
        item.Transparent = transparent;
        item.TransparentColor = transparentColor;
    }
}

TPictureCollectionItem& TDXImageList::Items(int32_t index) {
    // Borrows the const overload's check; casting const away is allowed because this object is not
    // const here.
    return const_cast<TPictureCollectionItem&>(std::as_const(*this).Items(index));
}

const TPictureCollectionItem& TDXImageList::Items(int32_t index) const {
    if (index < 0 || index >= Count()) throw GameError(listIndexErrorText(index));
    return items_[static_cast<std::size_t>(index)];
}

}  // namespace quarn
