// A game folder whose 470 pictures are all bombs, through the game's own start-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_io/bmp_bytes.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "level/asset_catalogue.h"
#include "shell/headless_game.h"
#include "support/temp_game_folder.h"

namespace quarn::testing {
namespace {

TEST(PictureBombFolder, IsRefusedAtItsFirstFileWithNoPictureDecoded) {
    // A kilobyte of RLE that ends the picture at once, claiming the largest size.
    std::vector<uint8_t> data(1022, 0);
    data.insert(data.end(), {0, 1});
    const std::string bomb = bmpText({8192, 8192, 8, 1, {0x000000, 0xFFFFFF}, data});
    TempGameFolder folder;
    for (const CatalogueEntry& entry : imageCatalogue()) folder.writeGameFile(entry.gamePath, bomb);
    folder.write("levels/test.ini", "[Allg]\nGF=0\nanz=0\nfnz=0\n");

    std::vector<std::string> reports;
    HeadlessOptions options;
    options.folder = folder.game().string();
    options.home.decodePicture = decodeBmpWithSdl;
    options.home.showReport = [&reports](const std::string& line) { reports.push_back(line); };
    HeadlessGame game(std::move(options));

    EXPECT_FALSE(game.started());
    EXPECT_THAT(reports,
                ::testing::ElementsAre("Datei gfx\\ft\\panzer1.bmp: Bild zu groß für seine "
                                       "Daten (8192×8192 aus 1032 Byte)."));
    for (int32_t item = 0; item < game.form().ImageList.Count(); ++item)
        EXPECT_FALSE(game.form().ImageList.Items(item).hasPicture()) << item;
}

}  // namespace
}  // namespace quarn::testing
