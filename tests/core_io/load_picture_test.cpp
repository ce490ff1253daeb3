/*
 * Loads BMP files from a temporary game folder with loadPicture and checks the pixels, the error
 * texts and the memory counted in a PictureBudget. SetUp writes both usable and unusable pictures,
 * and loadError turns a GameError into its text so that the tables can compare it. A failed load
 * must leave the item as it was, and the failures tested against the fixture's budget must leave
 * nothing spent there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "core/picture_load.h"
#include "core_io/bmp_bytes.h"
#include "support/temp_game_folder.h"

namespace quarn::testing {
namespace {

using ::testing::Eq;
using ::testing::StartsWith;

Picture blankPicture(int32_t width, int32_t height) {
    return {width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))};
}

class LoadPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("gfx/ft/geschütz.bmp", bmpText(rowOfColours({0xFF0000, 0xFFFFFF})));
        folder_.write("gfx/wuo/0/Tex1.bmp", bmpText(rowOfColours({0x00FF00})));
        folder_.write("gfx/ft/broken.bmp", "BM this is no picture");
        // One pixel at 7 bits per pixel, a depth the BMP format does not have.
        folder_.write("gfx/ft/seven.bmp", bmpText({1, 1, 7, 0, {}, {0, 0, 0, 0}}));
        // In RLE8 the pair 0, 0 ends a line and 0, 1 ends the picture. These 1024 bytes are thus
        // 511 line ends and one picture end without a single pixel, under a header that states
        // 8192 x 8192.
        std::string bomb(1024, '\0');
        bomb.back() = 1;  // the end of the picture, straight away
        folder_.write("gfx/hd/geschütz.bmp",
                      bmpText({8192, 8192, 8, 1, {}, {bomb.begin(), bomb.end()}}));
        // Longer than any picture file may be, without taking the disk space.
        folder_.write("gfx/so/so0.bmp", bmpText(rowOfColours({0x00FF00})));
        // The front of the file is still a valid picture, so only its length, one byte past the
        // limit, can be the reason to refuse it.
        std::filesystem::resize_file(folder_.game() / "gfx/so/so0.bmp", kMaxPictureFileBytes + 1);
        // A valid picture outside the game folder: when ..\escape.bmp fails to load, neither a
        // missing nor a damaged file can explain it.
        TempGameFolder::writeHostFile(folder_.outside() / "escape.bmp",
                                      bmpText(rowOfColours({0x0000FF})));
    }

    // The file error the load raised, or nothing when it loaded.
    std::string loadError(TPictureCollectionItem& item, const std::string& gamePath) {
        // Only GameError is caught; any other exception leaves the helper and fails the test.
        try {
            loadPicture(item, gamePath, budget_);
        } catch (const GameError& error) {
            return error.what();
        }
        return {};
    }

    TempGameFolder folder_;
    PictureBudget budget_;
};

TEST_F(LoadPictureTest, LoadsThroughTheGamePathAndKeepsTheItemSettings) {
    // The item starts with another picture and with settings that differ from a plain item's, so
    // the checks show that the load replaces the first and keeps the second.
    TPictureCollectionItem turret{blankPicture(5, 5), true, clWhite};
    loadPicture(turret, "gfx\\ft\\gesch\xFCtz.bmp", budget_);
    EXPECT_EQ(turret.picture.width, 2);
    EXPECT_EQ(turret.picture.height, 1);
    // White sets all 5 + 6 + 5 bits, hence 0xFFFF.
    EXPECT_EQ(turret.picture.pixels, (std::vector<Pixel>{rgbTo565(255, 0, 0), 0xFFFF}));
    EXPECT_TRUE(turret.Transparent);
    EXPECT_EQ(turret.TransparentColor, clWhite);

    TPictureCollectionItem strip;
    loadPicture(strip, "GFX\\WUO\\0\\TEX1.BMP", budget_);
    EXPECT_EQ(strip.picture.pixels, std::vector<Pixel>{rgbTo565(0, 255, 0)});
}

TEST_F(LoadPictureTest, NamesAFileThatCannotBeOpenedAsTheGameWroteIt) {
    const struct {
        const char* gamePath;
        const char* message;
    } cases[] = {
        {"gfx\\ft\\missing.bmp", "Datei gfx\\ft\\missing.bmp kann nicht geöffnet werden"},
        {"gfx\\ft\\gesch\xFCtz2.bmp", "Datei gfx\\ft\\geschütz2.bmp kann nicht geöffnet werden"},
        {"..\\escape.bmp", "Datei ..\\escape.bmp kann nicht geöffnet werden"},
        {"gfx\\ft", "Datei gfx\\ft kann nicht geöffnet werden"},
    };
    // A missing file, a path out of the game folder and a folder all give the same message. The
    // path in it keeps its backslashes but is turned into UTF-8, so the byte FC comes out as ü.
    for (const auto& c : cases) {
        TPictureCollectionItem item;
        EXPECT_EQ(loadError(item, c.gamePath), c.message);
        EXPECT_FALSE(item.hasPicture()) << c.gamePath;
    }
}

TEST_F(LoadPictureTest, NamesAFileThatCannotBeUsedAndLeavesTheItemAsItWas) {
    const struct {
        const char* gamePath;
        ::testing::Matcher<std::string> message;
    } cases[] = {
        {"gfx\\ft\\broken.bmp", Eq("Datei gfx\\ft\\broken.bmp: Ungültiges Bitmap")},
        {"gfx\\ft\\seven.bmp", StartsWith("Datei gfx\\ft\\seven.bmp: Ungültiges Bitmap: ")},
        {"gfx\\hd\\gesch\xFCtz.bmp",
         Eq("Datei gfx\\hd\\geschütz.bmp: Bild zu groß für seine Daten (8192×8192 aus 1024 "
            "Byte)")},
        {"gfx\\so\\so0.bmp", Eq("Datei gfx\\so\\so0.bmp: Bilddatei länger als 64 MB")},
    };
    for (const auto& c : cases) {
        // The 3 x 4 size occurs in none of the files, so a picture replaced before the error would
        // show.
        TPictureCollectionItem item{blankPicture(3, 4), false, clBlack};
        EXPECT_THAT(loadError(item, c.gamePath), c.message);
        EXPECT_EQ(item.picture.width, 3) << c.gamePath;
        EXPECT_EQ(item.picture.height, 4) << c.gamePath;
    }
    // Refused pictures cost nothing, not even the 8192 x 8192 one, which would take 128 MB at two
    // bytes a pixel.
    EXPECT_EQ(budget_.spent(), 0u);
}

TEST_F(LoadPictureTest, TheBudgetCountsEveryLoadAndNamesTheFileThatGoesPastIt) {
    // 512 x 512 pixels take half a megabyte once decoded: two fit in one megabyte.
    folder_.write("gfx/wuo/0/Tex2.bmp",
                  bmpText({512, 512, 1, 0, {0x000000, 0xFFFFFF}, std::vector<uint8_t>(512 * 64)}));
    // Spending counts decoded pixels, not file bytes: a row of 512 one-bit pixels is 64 bytes in
    // the file but 1024 in memory.
    PictureBudget budget(1 << 20);
    TPictureCollectionItem first;
    TPictureCollectionItem second;
    TPictureCollectionItem third;
    // The same file is charged again on each load: 524288 bytes, then 1048576. Reaching the limit
    // exactly is allowed, so the third load is the first to fail.
    loadPicture(first, "gfx\\wuo\\0\\Tex2.bmp", budget);
    loadPicture(second, "gfx\\wuo\\0\\Tex2.bmp", budget);
    EXPECT_EQ(budget.spent(), 1u << 20);
    try {
        loadPicture(third, "gfx\\wuo\\0\\Tex2.bmp", budget);
        ADD_FAILURE() << "loaded beyond the budget";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Datei gfx\\wuo\\0\\Tex2.bmp: Die Bilder brauchen zusammen mehr als 1 MB "
                     "Speicher");
    }
    EXPECT_FALSE(third.hasPicture());
}

}  // namespace
}  // namespace quarn::testing
