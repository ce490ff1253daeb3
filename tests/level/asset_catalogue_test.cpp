/*
 * Checks the catalogue that assigns 470 picture files to items of the form's image lists, and
 * loadImages, which fills those lists. The first two tests look at the catalogue alone. For the
 * others the fixture writes a one-pixel picture for each entry, in a colour made from the entry's
 * index, so that a loaded pixel tells which file it came from. The whole suite shares that folder,
 * so a test that removes or spoils a file must write it again. The failure tests rely on the
 * loading order: entries before the bad file are loaded, later ones are not.
 */
#include "level/asset_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/game_error.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "level/one_pixel_bmp.h"
#include "support/game_fixture.h"
#include "support/temp_game_folder.h"

namespace quarn {
namespace {

using ListMember = TDXImageList TMainFormComponents::*;

struct CataloguePosition {
    std::size_t position;
    ListMember list;
    int32_t item;
    std::string gamePath;
};

TEST(ImageCatalogueTest, ListsTheFilesInLoadingOrder) {
    const auto& catalogue = imageCatalogue();
    ASSERT_EQ(catalogue.size(), 470u);
    // The samples pin down how the lists alternate. From position 10 on, 15 strips of uo and 15 of
    // rl take turns, so uo set 6 starts at 10 + 6 * 30 = 190 and its Tex15 is at 204. From 220 on,
    // buo and brl alternate in runs of 25, which puts buo set 1 at 270.
    const CataloguePosition expected[] = {
        {0, &TMainFormComponents::ImageList, 0, "gfx\\ft\\panzer1.bmp"},
        {3, &TMainFormComponents::ImageList, 3, "gfx\\ft\\gesch\xFCtz.bmp"},
        {4, &TMainFormComponents::ImageList, 4, "gfx\\ft\\schuss.bmp"},
        {5, &TMainFormComponents::dach, 0, "gfx\\hd\\dach0.bmp"},
        {7, &TMainFormComponents::dach, 2, "gfx\\hd\\dach2.bmp"},
        {8, &TMainFormComponents::so, 0, "gfx\\so\\so0.bmp"},
        {9, &TMainFormComponents::so, 1, "gfx\\so\\so1.bmp"},
        {10, &TMainFormComponents::uo, 0, "gfx\\wuo\\0\\Tex1.bmp"},
        {24, &TMainFormComponents::uo, 14, "gfx\\wuo\\0\\Tex15.bmp"},
        {25, &TMainFormComponents::rl, 0, "gfx\\wrl\\0\\Tex1.bmp"},
        {40, &TMainFormComponents::uo, 15, "gfx\\wuo\\1\\Tex1.bmp"},
        {115, &TMainFormComponents::rl, 45, "gfx\\wrl\\3\\Tex1.bmp"},
        {204, &TMainFormComponents::uo, 104, "gfx\\wuo\\6\\Tex15.bmp"},
        {219, &TMainFormComponents::rl, 104, "gfx\\wrl\\6\\Tex15.bmp"},
        {220, &TMainFormComponents::buo, 0, "gfx\\buo\\0\\Tex1.bmp"},
        {245, &TMainFormComponents::brl, 0, "gfx\\brl\\0\\Tex1.bmp"},
        {270, &TMainFormComponents::buo, 25, "gfx\\buo\\1\\Tex1.bmp"},
        {469, &TMainFormComponents::brl, 124, "gfx\\brl\\4\\Tex25.bmp"},
    };
    for (const auto& [position, list, item, gamePath] : expected) {
        SCOPED_TRACE(position);
        EXPECT_TRUE(catalogue[position].list == list);
        EXPECT_EQ(catalogue[position].item, item);
        EXPECT_EQ(catalogue[position].gamePath, gamePath);
    }
}

TEST(ImageCatalogueTest, EveryItemExistsAndGetsOneFile) {
    const TMainFormComponents form;
    // The list's address is part of the key because different lists use the same item numbers.
    std::set<std::pair<const TDXImageList*, int32_t>> items;
    std::set<std::string> paths;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        const TDXImageList& list = form.*entry.list;
        EXPECT_GE(entry.item, 0) << entry.gamePath;
        EXPECT_LT(entry.item, list.Count()) << entry.gamePath;
        EXPECT_TRUE(items.emplace(&list, entry.item).second) << entry.gamePath;
        EXPECT_TRUE(paths.insert(entry.gamePath).second) << entry.gamePath;
    }
}

// Catalogue entry i is a 1x1 picture of its own colour.
Pixel colourOfEntry(std::size_t index) {
    // The low five bits of the index become red and the rest green, which leaves room for 32 * 64
    // = 2048 distinct colours. Entry 115 = 3 * 32 + 19 gets red 19 and green 3.
    const auto red = static_cast<uint8_t>(index & 31), green = static_cast<uint8_t>(index >> 5);
    return static_cast<Pixel>(red << 11 | green << 5);
}

class LoadImagesTest : public testing::GameFixture {
protected:
    static void SetUpTestSuite() {
        installPictureDecoder(testing::decodeOnePixelBmp);
        folder_ = std::make_unique<testing::TempGameFolder>();
        for (std::size_t i = 0; i < imageCatalogue().size(); ++i) writeEntry(i);
    }
    static void writeEntry(std::size_t index) {
        // The file holds 8 bits per channel, so the 16-bit colour is widened here, and loading
        // must arrive at the same Pixel again.
        const Rgb888 colour = widen565(colourOfEntry(index));
        folder_->writeGameFile(imageCatalogue()[index].gamePath,
                               testing::onePixelBmp(colour.r, colour.g, colour.b));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        GameFixture::SetUp();
        setGameFolder(folder_->game().string());
    }
    void TearDown() override {
        setGameFolder(".");
        GameFixture::TearDown();
    }

    // Static because the suite's set-up and tear-down run without a fixture object, and a pointer
    // so that they decide when the folder is made and released.
    static std::unique_ptr<testing::TempGameFolder> folder_;
};

std::unique_ptr<testing::TempGameFolder> LoadImagesTest::folder_;

TEST_F(LoadImagesTest, EachFileGoesToItsItem) {
    loadImages();
    const auto& catalogue = imageCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const TPictureCollectionItem& item = (form().*catalogue[i].list).Items(catalogue[i].item);
        ASSERT_TRUE(item.hasPicture()) << catalogue[i].gamePath;
        EXPECT_EQ(item.picture.pixels.at(0), colourOfEntry(i)) << catalogue[i].gamePath;
        // Only the tank, turret and shot stay transparent.
        EXPECT_EQ(item.Transparent, catalogue[i].list == &TMainFormComponents::ImageList)
            << catalogue[i].gamePath;
    }
    // The loop takes lists and items from the catalogue itself, whereas these two checks name the
    // last strips of uo and brl outright.
    EXPECT_EQ(form().uo.Items(104).picture.pixels.at(0), colourOfEntry(204));
    EXPECT_EQ(form().brl.Items(124).picture.pixels.at(0), colourOfEntry(469));
    // Items without a file stay as they were, empty and transparent. The 7 * 15 = 105 strips of uo
    // fill items 0 to 104, and the 5 * 25 = 125 of buo fill 0 to 124.
    for (const auto& [list, item] :
         {std::pair{&TMainFormComponents::uo, 105}, std::pair{&TMainFormComponents::uo, 186},
          std::pair{&TMainFormComponents::rl, 204}, std::pair{&TMainFormComponents::buo, 125},
          std::pair{&TMainFormComponents::brl, 125}}) {
        EXPECT_FALSE((form().*list).Items(item).hasPicture());
        EXPECT_TRUE((form().*list).Items(item).Transparent);
    }
}

TEST_F(LoadImagesTest, StopsAtTheFirstMissingFile) {
    constexpr std::size_t kMissing = 115;  // gfx\wrl\3\Tex1.bmp
    folder_->removeGameFile(imageCatalogue()[kMissing].gamePath);
    try {
        loadImages();
        ADD_FAILURE() << "loaded without the file";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Datei gfx\\wrl\\3\\Tex1.bmp kann nicht geöffnet werden");
    }
    // Written back before the checks, which only look at what loadImages has already left in the
    // form.
    writeEntry(kMissing);

    // Set 3 of uo, entries 100 to 114, comes right before the missing file, and rl item 44 ends
    // set 2. Item 60 of uo is entry 130 and brl item 124 is the last entry, so neither is reached.
    for (int32_t item = 45; item < 60; ++item) EXPECT_TRUE(form().uo.Items(item).hasPicture());
    EXPECT_TRUE(form().rl.Items(44).hasPicture());
    EXPECT_FALSE(form().rl.Items(45).hasPicture());
    EXPECT_TRUE(form().rl.Items(45).Transparent);
    EXPECT_FALSE(form().uo.Items(60).hasPicture());
    EXPECT_FALSE(form().brl.Items(124).hasPicture());
}

TEST_F(LoadImagesTest, StopsAtTheFirstFileThatIsNoPictureAndNamesIt) {
    constexpr std::size_t kBroken = 8;  // gfx\so\so0.bmp
    // The file can be opened, so the failure comes from decoding it and has a different message
    // from that of a missing file.
    folder_->writeGameFile(imageCatalogue()[kBroken].gamePath, "BM, but no picture");
    try {
        loadImages();
        ADD_FAILURE() << "loaded a file that is no picture";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Datei gfx\\so\\so0.bmp: Ungültiges Bitmap");
    }
    writeEntry(kBroken);
    // Item 2 of dach is entry 7, the last one before the broken file.
    EXPECT_TRUE(form().dach.Items(2).hasPicture());
    EXPECT_FALSE(form().so.Items(0).hasPicture());
}

}  // namespace
}  // namespace quarn
