/*
 * Builds picture lists and checks that the items take over the list's transparency settings and
 * that an index outside 0 to Count() - 1 throws a GameError with a German text naming the index.
 */
#include "core/image_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/game_error.h"

namespace quarn {
namespace {

TEST(ImageList, ItemsCarryTheListsTransparency) {
    const TDXImageList list(3, true, 9609912);
    ASSERT_EQ(list.Count(), 3);
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_TRUE(list.Items(i).Transparent);
        EXPECT_EQ(list.Items(i).TransparentColor, 9609912);
        EXPECT_FALSE(list.Items(i).hasPicture());
    }
}

TEST(ImageList, IndexOutsideTheListRaisesTheListIndexError) {
    TDXImageList list(5, false, clBlack);
    const TDXImageList& constList = list;
    // Just below the range, just past it (Count() is 5), and the smallest int32_t.
    for (const int32_t index : {-1, 5, std::numeric_limits<int32_t>::min()}) {
        const std::string text =
            "Der Index der Liste überschreitet das Maximum (" + std::to_string(index) + ")";
        EXPECT_EQ(listIndexErrorText(index), text);
        try {
            list.Items(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const GameError& error) {
            EXPECT_EQ(error.what(), text);
        }
        // Through a const list the same bounds must hold.
        EXPECT_THROW(constList.Items(index), GameError);
    }
}

TEST(ImageList, EmptyListHasNoItems) {
    const TDXImageList list(0, false, clBlack);
    EXPECT_THROW(list.Items(0), GameError);
}

}  // namespace
}  // namespace quarn
