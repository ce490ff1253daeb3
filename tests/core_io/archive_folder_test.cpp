/*
 * Checks that a game folder held in memory as a tar archive answers reads just as the same folder
 * on the host does, and that damaged archives are refused. The generated test writes a temporary
 * folder, packs it with the system's tar and compares both through readBoth, which switches the
 * one game folder setting back and forth and leaves it on the host folder. The other tests build
 * archives from ustarEntry blocks, since they need entries that packing a real folder would not
 * give, such as duplicates, climbing paths and wrong sizes.
 */
#include "core/archive_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>

#include "core/game_error.h"
#include "core/game_path.h"
#include "support/temp_game_folder.h"

namespace quarn::testing {
namespace {

// The game folder packed as the site packs it (homes/web/pack_game_folder.sh), without
// the gzip.
std::string packedWithTar(const TempGameFolder& folder) {
    // Sorted names and a fixed owner and time keep the user, the clock and the directory order out
    // of the archive.
    const std::string command = "cd '" + folder.game().string() +
                                "' && tar --format=ustar --sort=name --owner=0 --group=0 "
                                "--numeric-owner --mtime=@0 -cf - levels gfx";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("tar cannot be started");
    std::string archive;
    std::array<char, 1 << 16> chunk{};
    while (const std::size_t got = fread(chunk.data(), 1, chunk.size(), pipe.get()))
        archive.append(chunk.data(), got);
    return archive;
}

// A ustar header block for one entry, followed by its contents padded to whole blocks.
std::string ustarEntry(const std::string& name, const std::string& contents, char type = '0',
                       const std::string& sizeField = "") {
    // Fields not filled in below stay zero, the checksum among them, so these tests count on the
    // reader taking entries without a matching one. The name has to fit its 100-byte field.
    std::string header(512, '\0');
    header.replace(0, name.size(), name);
    char size[13];
    // Eleven octal digits leave the twelfth byte of the field as the closing zero: 5 bytes of
    // contents give 00000000005.
    std::snprintf(size, sizeof size, "%011o", static_cast<unsigned>(contents.size()));
    const std::string field = sizeField.empty() ? std::string(size) : sizeField;
    header.replace(124, field.size(), field);
    header[156] = type;
    // The length is given because the zero byte belongs to the mark and would otherwise end the
    // string.
    header.replace(257, 6, std::string("ustar\0", 6));
    std::string padded = contents;
    // Rounds up to whole blocks: 5 bytes become 516 / 512 * 512 = 512, and empty contents add no
    // block at all.
    padded.resize((contents.size() + 511) / 512 * 512, '\0');
    return header + padded;
}

// Two blocks of zeros mark the end of a tar archive.
const std::string kClosingBlocks(1024, '\0');

// Reads a game path from the host folder and from its archive, as the game would.
struct BothReads {
    std::optional<std::string> host;
    std::optional<std::string> archive;
};

BothReads readBoth(const TempGameFolder& folder,
                   const std::shared_ptr<const ArchiveFolder>& archive, const std::string& gamePath,
                   std::size_t maxBytes = kWholeFile) {
    BothReads reads;
    // The setting outlives the call, so each read must come directly after its own switch, and the
    // host folder is put back at the end.
    setGameFolder(folder.game().string());
    reads.host = readGameFile(gamePath, maxBytes);
    setGameFolder(archive);
    reads.archive = readGameFile(gamePath, maxBytes);
    setGameFolder(folder.game().string());
    return reads;
}

// Generated folders whose names differ only in case, in code page 1252 letters and in
// how they are stored, read through both folders with game paths in every case: the
// archive finds what the host's file system finds, byte for byte.
TEST(ArchiveFolder, FindsWhatTheHostFindsInGeneratedFolders) {
    // The split literals keep the c of "ch" out of the hex escape, which would otherwise take it
    // as another digit.
    const std::vector<std::string> hostNames = {"tex1.bmp",
                                                "Tex1.bmp",
                                                "TEX1.BMP",
                                                "geschütz.bmp",
                                                "GESCHÜTZ.bmp",
                                                "d\xE4"
                                                "ch.bmp",
                                                "so0.bmp",
                                                "a",
                                                "A"};
    const std::vector<std::string> folderNames = {"ft", "FT", "Ft", "wuo", "WUO", "hd"};
    const std::vector<std::string> gameNames = {"tex1.bmp",
                                                "TEX1.BMP",
                                                "tEx1.Bmp",
                                                "gesch\xFCtz.bmp",
                                                "GESCH\xDCTZ.BMP",
                                                "d\xE4"
                                                "ch.bmp",
                                                "D\xC4"
                                                "CH.BMP",
                                                "so0.bmp",
                                                "a",
                                                "A",
                                                "missing.bmp"};
    const std::vector<std::string> gameFolders = {"ft", "FT", "wuo", "Wuo", "hd", "HD", "so"};
    // A fixed start value repeats the same folders on each run; the generator runs on across the
    // loop, so each folder gets fresh picks.
    std::mt19937 random(20261217);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("folder " + std::to_string(seed));
        TempGameFolder folder;
        folder.write("levels/test.ini", "level " + std::to_string(seed));
        for (int file = 0; file < 12; ++file) {
            const std::string path = "gfx/" + pick(folderNames) + "/" + pick(hostNames);
            // The contents name the path and the number of the write, so a read that lands on a
            // spelling differing only in case shows up as a mismatch.
            folder.write(path, path + " " + std::to_string(file));
        }
        const auto archive = std::make_shared<const ArchiveFolder>(packedWithTar(folder));
        for (int lookup = 0; lookup < 60; ++lookup) {
            const std::string gamePath = "GFX\\" + pick(gameFolders) + "\\" + pick(gameNames);
            const BothReads reads = readBoth(folder, archive, gamePath);
            EXPECT_EQ(reads.archive, reads.host) << gamePath;
        }
        for (const char* gamePath : {"levels\\test.ini", "LEVELS\\TEST.INI", "levels", "gfx",
                                     "..\\outside.txt", "levels\\test.ini\\x"}) {
            const BothReads reads = readBoth(folder, archive, gamePath);
            EXPECT_EQ(reads.archive, reads.host) << gamePath;
        }
        // A limit of 3 gives four bytes, one past the limit, by which a longer file can be told
        // from one that just fits.
        const BothReads limited = readBoth(folder, archive, "levels\\test.ini", 3);
        EXPECT_EQ(limited.archive, limited.host);
        EXPECT_EQ(limited.archive, "leve");
    }
}

TEST(ArchiveFolder, ReadsEntriesAsUnpackingWould) {
    const std::string archive =
        ustarEntry("gfx/ft/schuss.bmp", "first") + ustarEntry("gfx/ft/schuss.bmp", "second") +
        ustarEntry("./levels//test.ini", "level") + ustarEntry("../outside.txt", "outside") +
        ustarEntry("gfx/link.bmp", "", '2') + ustarEntry("gfx/so/", "", '5') + kClosingBlocks +
        ustarEntry("after/closing.txt", "never read");
    const ArchiveFolder folder(archive);
    std::vector<std::string> paths;
    for (const ArchiveFolder::File& file : folder.files()) paths.push_back(file.path);
    // The duplicate is listed once, and the climbing path, the link and the folder are left out
    // without refusing the archive.
    EXPECT_EQ(paths, (std::vector<std::string>{"gfx/ft/schuss.bmp", "levels/test.ini"}));
    EXPECT_EQ(folder.find({"gfx", "ft", "schuss.bmp"}), "second");  // the later one counts
    EXPECT_EQ(folder.find({"levels", "test.ini"}), "level");
    EXPECT_EQ(folder.find({"gfx", "so"}), std::nullopt);  // a folder is no file
    EXPECT_EQ(folder.find({"gfx", "link.bmp"}), std::nullopt);
}

TEST(ArchiveFolder, RefusesDamagedArchivesNamingWhatIsWrong) {
    const std::string file = ustarEntry("levels/test.ini", "level");
    std::string notUstar = file;
    notUstar.replace(257, 5, "xxxxx");
    // The first archive is a header promising 5 bytes with nothing after it, and 00000000009 has a
    // digit that octal lacks. The last two use one path both as a file and as a folder, once each
    // way round.
    const struct {
        const char* what;
        std::string archive;
        const char* named;
    } cases[] = {
        {"cut short", file.substr(0, 512), "über das Ende"},
        {"size not octal", ustarEntry("levels/test.ini", "level", '0', "00000000009"), "Oktalzahl"},
        {"no ustar header", notUstar, "Kopf bei Byte 0"},
        {"a file as a folder", file + ustarEntry("levels/test.ini/x", "x"), "ist eine Datei"},
        {"a folder as a file", file + ustarEntry("levels", "x"), "ist ein Ordner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ArchiveFolder folder(c.archive);
            ADD_FAILURE() << "read without complaint";
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(ArchiveFolder(""));  // an empty archive holds no files
}

}  // namespace
}  // namespace quarn::testing
