/*
 * Checks how paths spelled the game's way, in code page 1252 with either slash and in any letter
 * case, lead to host files inside the game folder. The fixture writes a small tree and one file
 * beside it; resolveGamePath is asked for the host path and readGameFile for the contents. Neither
 * call is given the folder: they depend on gameFolder(), which follows a TempGameFolder while that
 * object lives.
 */
#include "core/game_path.h"

#include <gtest/gtest.h>

#include "support/temp_game_folder.h"

namespace quarn::testing {
namespace {

namespace fs = std::filesystem;

// From 0x80 to 0x9F the code page differs from Latin-1, so 0x80 becomes U+20AC, while 0xFC keeps
// its number and becomes the two bytes C3 BC. The row with a zero byte gives its length, as the
// literal alone would end at the zero.
TEST(Cp1252ToUtf8, ConvertsEveryKindOfByte) {
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"levels\\test.ini", "levels\\test.ini"},
        {"gesch\xFCtz", "geschütz"},
        {"\x80", "€"},
        {"\x85", "…"},
        {"\x8A\x9A\x8C\x9C\x8E\x9E\x9F", "ŠšŒœŽžŸ"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned: C1 controls
        {"\xA0\xC4\xD7\xDF\xFF", "\u00A0Ä×ßÿ"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
}

class GamePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("levels/test.ini", "level");
        folder_.write("gfx/ft/geschütz.bmp", "turret");
        folder_.write("gfx/WUO/0/tex1.bmp", "strip");
        folder_.write("gfx/so/so0.bmp", "floor");
        TempGameFolder::writeHostFile(folder_.outside() / "outside.txt", "outside");
    }

    fs::path game(const fs::path& relative) const { return folder_.game() / relative; }

    TempGameFolder folder_;
};

TEST_F(GamePathTest, FindsFilesNamedTheWindowsWay) {
    const struct {
        const char* gamePath;
        const char* hostFile;
    } cases[] = {
        {"levels\\test.ini", "levels/test.ini"},
        {"levels/test.ini", "levels/test.ini"},
        {"LEVELS\\Test.INI", "levels/test.ini"},
        {"gfx\\wuo\\0\\Tex1.bmp", "gfx/WUO/0/tex1.bmp"},
        {"gfx\\ft\\gesch\xFCtz.bmp", "gfx/ft/geschütz.bmp"},
        {"GFX\\FT\\GESCH\xDCTZ.BMP", "gfx/ft/geschütz.bmp"},
        {"gfx\\\\so\\.\\so0.bmp", "gfx/so/so0.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gamePath);
        const auto resolved = resolveGamePath(c.gamePath);
        ASSERT_TRUE(resolved.has_value());
        // The expected path has the spelling on disk, so handing back the request's own letter
        // case would fail here.
        EXPECT_EQ(fs::path(*resolved), game(c.hostFile));
    }
}

TEST_F(GamePathTest, NeverLeavesTheGameFolderOrNamesAFolder) {
    const std::string absoluteHostPath = game("levels/test.ini").string();
    // Several of these would reach a real file if followed: gfx\..\levels\test.ini even ends
    // inside the folder, and is still refused.
    const char* const refused[] = {
        "..\\outside.txt",
        "gfx\\..\\..\\outside.txt",
        "gfx\\..\\levels\\test.ini",
        "\\levels\\test.ini",
        "/levels/test.ini",
        absoluteHostPath.c_str(),
        "C:\\levels\\test.ini",
        "C:levels\\test.ini",
        "",
        ".\\",
        "levels",
        "levels\\missing.ini",
        "levels\\test.ini\\test.ini",
    };
    for (const char* gamePath : refused) {
        EXPECT_FALSE(resolveGamePath(gamePath).has_value()) << gamePath;
        EXPECT_FALSE(readGameFile(gamePath).has_value()) << gamePath;
    }
    // The 20 characters are the 15 of levels\test.ini, the zero and .bmp. A lookup that stopped at
    // the zero would find the existing file.
    EXPECT_FALSE(resolveGamePath(std::string_view("levels\\test.ini\0.bmp", 20)).has_value());
}

TEST_F(GamePathTest, PrefersTheExactNameAndOtherwiseChoosesTheSameEntryEveryTime) {
    // Two names that differ only in case need a host file system that tells them apart; elsewhere
    // the second write would replace the first.
    folder_.write("gfx/wrl/Tex1.bmp", "upper");
    folder_.write("gfx/wrl/tex1.bmp", "lower");
    EXPECT_EQ(readGameFile("gfx\\wrl\\Tex1.bmp"), "upper");
    EXPECT_EQ(readGameFile("gfx\\wrl\\tex1.bmp"), "lower");
    // Neither name matches exactly. Tex1.bmp is expected, the first in byte order (T is 0x54, t is
    // 0x74), whatever order the directory lists them in.
    EXPECT_EQ(readGameFile("gfx\\wrl\\TEX1.BMP"), "upper");
}

TEST_F(GamePathTest, ReadsNamesStoredInTheCodePageOnDisk) {
    // The name on disk holds the single byte E4, not UTF-8. The literal is split because the c
    // after \xE4 would be read as another hex digit.
    folder_.write(
        "gfx/hd/d\xE4"
        "ch.bmp",
        "roof");
    EXPECT_EQ(readGameFile("gfx\\hd\\D\xC4"
                           "CH.BMP"),
              "roof");
    EXPECT_EQ(readGameFile("gfx\\hd\\d\xE4"
                           "ch.bmp"),
              "roof");
}

TEST_F(GamePathTest, ReadsWholeFilesByteForByte) {
    const std::string binary("BM\r\n\0\x1A\xFF\n\r", 9);
    folder_.write("gfx/ft/schuss.bmp", binary);
    EXPECT_EQ(readGameFile("gfx\\ft\\schuss.bmp"), binary);
    folder_.write("levels/empty.ini", "");
    EXPECT_EQ(readGameFile("levels\\empty.ini"), "");
}

// The result is the first limit + 1 bytes at most, so a caller can tell a file that just fits from
// one that is too long: 100 bytes under a limit of 10 give 11.
TEST_F(GamePathTest, ReadsNoMoreThanOneByteBeyondALimit) {
    const std::string hundred(100, 'x');
    folder_.write("gfx/ft/schuss.bmp", hundred);
    EXPECT_EQ(readGameFile("gfx\\ft\\schuss.bmp", 100), hundred);
    EXPECT_EQ(readGameFile("gfx\\ft\\schuss.bmp", 99), hundred);  // one too long
    EXPECT_EQ(readGameFile("gfx\\ft\\schuss.bmp", 10), std::string(11, 'x'));
    EXPECT_EQ(readGameFile("gfx\\ft\\schuss.bmp", 0), "x");
    EXPECT_EQ(readGameFile("gfx\\ft\\missing.bmp", 10), std::nullopt);
}

TEST(GameFolder, IsTheWorkingDirectoryUnlessSet) {
    EXPECT_EQ(std::get<std::string>(gameFolder()), ".");
    {
        // The inner block ends the folder's life before the last check, which expects the setting
        // to be back at the working directory.
        TempGameFolder folder;
        EXPECT_EQ(fs::path(std::get<std::string>(gameFolder())), folder.game());
    }
    EXPECT_EQ(std::get<std::string>(gameFolder()), ".");
}

}  // namespace
}  // namespace quarn::testing
