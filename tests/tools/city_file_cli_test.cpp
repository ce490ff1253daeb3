// City files as city makers and players use them: quarn-level pack writes one, and
// quarn-sim and quarn-level read it to the same frames and report as its folder; a
// file the game cannot use is refused or reported with its message, and nothing is
// written beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/zip_reader.h"
#include "level/asset_catalogue.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/raster.h"
#include "tools/city/zip_writer.h"
#include "tools/tool_run.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::ToolRun;

// Drives forward while turning, so that the frames show streets, buildings and the tank.
constexpr const char* kKeys = "1 down Up\n1 down Left\n20 up Left\n40 down Right\n";
// A multiple of 10, as frames are taken every tenth tick: this gives six, from tick 10 to tick 60.
constexpr int kTicks = 60;

// Gives each test a folder of its own, named after process and test so that parallel runs stay
// apart. City files go into its cities subfolder and everything else outside it, which lets a test
// count the entries there to see whether a tool wrote something beside them.
class CityFileCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quarn-city-file-cli-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process number would spoil the counts and
        // frames.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "cities");
        std::ofstream(folder_ / "keys.txt") << kKeys;
    }
    void TearDown() override { fs::remove_all(folder_); }

    ToolRun run(const std::string& command) const { return testing::runTool(command, folder_); }

    ToolRun pack(const fs::path& game, const fs::path& city) const {
        // Paths are put between single quotes, so spaces are fine but a path must not contain a
        // single quote itself.
        return run(std::string(QUARN_LEVEL_PATH) + " pack '" + game.string() + "' -o '" +
                   city.string() + "'");
    }

    // The frames quarn-sim draws of a game folder or city file, every tenth tick.
    std::vector<std::string> frames(const fs::path& data, const std::string& name) const {
        // Each call within a test needs its own name, or the frames of two runs would land in the
        // same folder.
        const fs::path out = folder_ / name;
        const ToolRun result =
            run(std::string(QUARN_SIM_PATH) + " --data '" + data.string() + "' --keys '" +
                (folder_ / "keys.txt").string() + "' --ticks " + std::to_string(kTicks) +
                " --every 10 --frames '" + out.string() + "'");
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // and the reading goes on.
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> pictures;
        for (int tick = 10; tick <= kTicks; tick += 10) {
            char file[32];
            // The name must match what quarn-sim writes: tick 10 is tick-000010.png, 16 bytes with
            // the terminator.
            std::snprintf(file, sizeof file, "tick-%06d.png", tick);
            pictures.push_back(slurp(out / file));
        }
        return pictures;
    }

    // The same frames from both; a difference keeps both folders of frames.
    void expectSameFrames(const fs::path& folder, const fs::path& city) {
        const auto fromFolder = frames(folder, "frames-folder");
        const auto fromCity = frames(city, "frames-city");
        // An empty frame counts as a difference, so two runs that both drew nothing do not pass as
        // equal. Index 0 is tick 10.
        for (std::size_t i = 0; i < fromFolder.size(); ++i)
            if (fromFolder[i] != fromCity[i] || fromFolder[i].empty()) {
                // TearDown deletes the test's folder, so the copy goes beside it. An older copy is
                // removed first, because fs::copy reports an error for files that already exist.
                const fs::path kept =
                    fs::temp_directory_path() / ("kept-" + folder_.filename().string());
                fs::remove_all(kept);
                fs::copy(folder_, kept, fs::copy_options::recursive);
                ADD_FAILURE() << "frame of tick " << (i + 1) * 10
                              << " differs between folder and city file; both kept in " << kept;
                return;
            }
    }

    // A copy of the demo city in which some pictures are drawn anew.
    fs::path changedCity(const std::vector<std::string>& changed) const {
        const fs::path game = folder_ / "changed";
        // Works on a copy, so the demo folder stays as it is. Call it once per test, as a second
        // copy would meet existing files. The paths are relative to the game folder and their
        // subfolders must exist, since a stream creates none.
        fs::copy(QUARN_GAME_DIR, game, fs::copy_options::recursive);
        for (const std::string& picture : changed)
            std::ofstream(game / picture, std::ios::binary)
                << artgen::encodeBmp(artgen::Raster(24, 24, {200, 40, 160}));
        return game;
    }

    fs::path folder_;
};

// Names in the order the archive lists them; an archive that cannot be opened or listed gives an
// empty list, which then fails the comparison in the test.
std::vector<std::string> namesIn(const fs::path& zipFile) {
    const std::string bytes = slurp(zipFile);
    auto zip = ZipReader::open(bytes);
    std::vector<std::string> names;
    if (!zip) return names;
    // value_or returns by value, so the list lives until the loop ends although the result of
    // entries() is gone by then.
    for (const ZipEntry& entry : zip->entries().value_or(std::vector<ZipEntry>{}))
        names.push_back(entry.name);
    return names;
}

TEST_F(CityFileCli, TheDemoCityPacksSmallAndPlaysAsItsFolder) {
    const fs::path city = folder_ / "cities" / "demo.zip";
    const ToolRun packed = pack(QUARN_GAME_DIR, city);
    // Pictures that equal the demo's are not packed, so the demo itself shrinks to its level, and
    // the frames below show that the tools still find the pictures.
    EXPECT_EQ(packed.out, city.string() + ": the level and 0 pictures of its own\n");
    EXPECT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(namesIn(city), std::vector<std::string>{"levels/test.ini"});
    // 100U << 10 is 102400 bytes.
    EXPECT_LT(fs::file_size(city), 100U << 10) << "the demo city's file is not a few tens of KB";
    const ToolRun checked = run(std::string(QUARN_LEVEL_PATH) + " check '" + city.string() + "'");
    EXPECT_EQ(checked.out, "no problems\n");
    EXPECT_EQ(checked.status, 0);
    expectSameFrames(QUARN_GAME_DIR, city);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cities"), {}), 1)
        << "something was written beside the city file";
}

TEST_F(CityFileCli, ACityWithPicturesOfItsOwnCarriesThoseAlone) {
    // The umlaut is written as its two UTF-8 bytes. The t after \xBC is no hex digit, so the
    // escape ends there.
    const std::string turret = "gfx/ft/gesch\xC3\xBCtz.bmp";
    // The two catalogue entries must differ from each other and from the turret, or fewer than 3
    // pictures would be reported.
    const std::vector<std::string> changed{turret, imageCatalogue()[5].folderPath(),
                                           imageCatalogue()[300].folderPath()};
    const fs::path game = changedCity(changed);
    const fs::path city = folder_ / "cities" / "changed.zip";
    const ToolRun packed = pack(game, city);
    EXPECT_EQ(packed.out, city.string() + ": the level and 3 pictures of its own\n");
    // Built by walking the catalogue, because the pack holds the level first and then the pictures
    // in catalogue order, whatever order they were changed in.
    std::vector<std::string> expected{"levels/test.ini"};
    for (const CatalogueEntry& entry : imageCatalogue())
        if (std::find(changed.begin(), changed.end(), entry.folderPath()) != changed.end())
            expected.push_back(entry.folderPath());
    EXPECT_EQ(namesIn(city), expected);
    expectSameFrames(game, city);
    // Without this the test would also pass if folder and city file both ignored the changed
    // pictures.
    EXPECT_NE(frames(city, "frames-changed"), frames(QUARN_GAME_DIR, "frames-demo"))
        << "the city file's own turret is not drawn";
}

TEST_F(CityFileCli, AGameFolderZippedWholeByHandPlaysAsTheFolder) {
    // The game's files sit one folder down, beside a foreign file at the top, as when someone zips
    // the folder itself. The directory walk has no fixed order, so the entries come in any order.
    std::vector<tools::ZipFile> files;
    for (const auto& item : fs::recursive_directory_iterator(QUARN_GAME_DIR))
        if (item.is_regular_file())
            files.push_back(
                {"Meine Stadt/" + item.path().lexically_relative(QUARN_GAME_DIR).string(),
                 slurp(item.path())});
    files.push_back({"LIESMICH.txt", "not the game's"});
    const fs::path city = folder_ / "cities" / "whole.zip";
    ASSERT_EQ(tools::writeZip(city.string(), files), "");
    expectSameFrames(QUARN_GAME_DIR, city);
}

TEST_F(CityFileCli, FilesTheGameCannotUseGiveTheirMessages) {
    const fs::path demo = folder_ / "cities" / "demo.zip";
    // Packed first, because the nested and the cut archive are made from its bytes.
    ASSERT_EQ(pack(QUARN_GAME_DIR, demo).status, 0);
    const fs::path nested = folder_ / "cities" / "nested.zip";
    ASSERT_EQ(tools::writeZip(nested.string(), {{"city.zip", slurp(demo)}}), "");
    const fs::path empty = folder_ / "cities" / "empty.zip";
    ASSERT_EQ(tools::writeZip(empty.string(), {}), "");
    const fs::path hostile = folder_ / "cities" / "hostile.zip";
    ASSERT_EQ(tools::writeZip(hostile.string(), {{"../levels/test.ini", ""}}), "");
    const fs::path cut = folder_ / "cities" / "cut.zip";
    // A ZIP file keeps its directory at the end, so the first 1000 bytes alone lack it.
    std::ofstream(cut, std::ios::binary) << slurp(demo).substr(0, 1000);

    // The game's own message for a city without a level, as for a folder without one.
    const std::string noLevel = "'urzkma' ist kein gültiger Integerwert.\n";
    // Texts are compared whole. The missing level is reported in the game's words without a
    // program name, while the others begin with quarn-sim.
    const struct {
        fs::path city;
        int status;
        std::string err;
    } cases[] = {
        {nested, 1, noLevel},
        {empty, 1, noLevel},
        {hostile, 1, "quarn-sim: Stadtdatei: \"../levels/test.ini\" führt aus dem Ordner hinaus\n"},
        {cut, 1, "quarn-sim: Stadtdatei: keine ZIP-Datei, oder sie ist unvollständig\n"},
        {folder_ / "cities" / "missing.zip", 1,
         "quarn-sim: there is no game folder or city file " +
             (folder_ / "cities" / "missing.zip").string() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city.string());
        const ToolRun result =
            run(std::string(QUARN_SIM_PATH) + " --data '" + c.city.string() + "' --ticks 1");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
    const ToolRun refused =
        run(std::string(QUARN_LEVEL_PATH) + " check '" + hostile.string() + "'");
    EXPECT_EQ(refused.err,
              "quarn-level: Stadtdatei: \"../levels/test.ini\" führt aus dem Ordner hinaus\n");
    // quarn-level ends with 2 for a file it cannot read, where quarn-sim ends with 1.
    EXPECT_EQ(refused.status, 2);
    // Five were made here: demo, nested, empty, hostile and cut. The missing one must not have
    // been created by the attempt to open it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cities"), {}), 5)
        << "something was written beside the city files";
}

}  // namespace
}  // namespace quarn
