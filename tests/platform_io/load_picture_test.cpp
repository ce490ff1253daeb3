/*
 * Checks loading a picture from a game folder into a collection item, from the Windows-style path
 * down to the decoded pixels. The fixture writes good and broken BMP files to a temporary folder,
 * and the tests ask for them by game path. They look at the item's picture and settings after
 * success, and at the error text and the item after failure.
 */
#include <gtest/gtest.h>

#include "platform/game_error.h"
#include "platform/picture_load.h"
#include "platform_io/bmp_bytes.h"
#include "platform_io/temp_game_folder.h"

namespace quarn::testing {
namespace {

Picture blankPicture(int32_t width, int32_t height) {
    return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))};
}

class LoadPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name is UTF-8 here, while the tests ask for it with the code page 1252 byte 0xFC, so
        // the load must convert it.
        folder_.write("gfx/ft/geschütz.bmp", bmpText(rowOfColours({0xFF0000, 0xFFFFFF})));
        folder_.write("gfx/wuo/0/Tex1.bmp", bmpText(rowOfColours({0x00FF00})));
        folder_.write("gfx/ft/broken.bmp", "BM this is no picture");
        // A proper picture, so that the "..\escape.bmp" case cannot fail merely because of bad
        // contents.
        TempGameFolder::writeHostFile(folder_.outside() / "escape.bmp",
                                      bmpText(rowOfColours({0x0000FF})));
    }

    // The file error the load raised, or nothing when it loaded.
    std::string loadError(TPictureCollectionItem& item, const std::string& gamePath) {
        try {
            loadPicture(item, gamePath);
        } catch (const GameError& error) {
            return error.what();
        }
        // An empty string means the load succeeded.
        return {};
    }

    // Built anew for each test, as the fixture is, so no test sees another's files.
    TempGameFolder folder_;
};

TEST_F(LoadPictureTest, LoadsThroughTheGamePathAndKeepsTheItemSettings) {
    // Starts with a 5 by 5 picture, so the 2 by 1 result proves it was replaced.
    TPictureCollectionItem turret{blankPicture(5, 5), true, clWhite};
    loadPicture(turret, "gfx\\ft\\gesch\xFCtz.bmp");
    EXPECT_EQ(turret.picture.width, 2);
    EXPECT_EQ(turret.picture.height, 1);
    EXPECT_EQ(turret.picture.pixels, (std::vector<Pixel>{rgbTo565(255, 0, 0), 0xFFFF}));
    EXPECT_TRUE(turret.Transparent);
    EXPECT_EQ(turret.TransparentColor, clWhite);

    TPictureCollectionItem strip;
    // The file was written as "Tex1.bmp" in lower-case folders, so it must be found regardless of
    // case.
    loadPicture(strip, "GFX\\WUO\\0\\TEX1.BMP");
    EXPECT_EQ(strip.picture.pixels, std::vector<Pixel>{rgbTo565(0, 255, 0)});
}

TEST_F(LoadPictureTest, NamesAFileThatCannotBeOpenedAsTheGameWroteIt) {
    // The message keeps the path's backslashes but is UTF-8, so 0xFC comes back as "ü". A folder
    // is refused like a missing file.
    const struct {
        const char* gamePath;
        const char* message;
    } cases[] = {
        {"gfx\\ft\\missing.bmp", "Datei gfx\\ft\\missing.bmp kann nicht geöffnet werden"},
        {"gfx\\ft\\gesch\xFCtz2.bmp", "Datei gfx\\ft\\geschütz2.bmp kann nicht geöffnet werden"},
        {"..\\escape.bmp", "Datei ..\\escape.bmp kann nicht geöffnet werden"},
        {"gfx\\ft", "Datei gfx\\ft kann nicht geöffnet werden"},
    };
    for (const auto& c : cases) {
        TPictureCollectionItem item;
        EXPECT_EQ(loadError(item, c.gamePath), c.message);
        EXPECT_FALSE(item.hasPicture()) << c.gamePath;
    }
}

TEST_F(LoadPictureTest, ABrokenFileRaisesTheBitmapErrorAndLeavesTheItemAsItWas) {
    // The odd 3 by 4 size would reveal a picture cleared or half replaced before decoding failed.
    TPictureCollectionItem item{blankPicture(3, 4), false, clBlack};
    EXPECT_EQ(loadError(item, "gfx\\ft\\broken.bmp"), "Ungültiges Bitmap");
    EXPECT_EQ(item.picture.width, 3);
    EXPECT_EQ(item.picture.height, 4);
}

}  // namespace
}  // namespace quarn::testing
