/*
 * Checks how a zipped city is read: which of its entries are kept, how it is laid over the bundled
 * game folder, and with which message a bad zip is refused. The zips are built in memory by
 * zipBytes; for a bad one, a test often makes a sound entry first and then changes the one field
 * that matters. Good zips go through readCityFile and are read by readIn with the game's own
 * paths, where pictures fall back on the bundled folder but levels do not. Refusals go through
 * refusalOf and are compared as whole messages.
 */
#include "core/city_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive_folder.h"
#include "core/game_error.h"
#include "core_io/zip_bytes.h"

namespace quarn::testing {
namespace {

// The bundled game folder in memory: a level and two pictures.
GameFolder bundledFolder() {
    // The names are UTF-8 here while the game asks in code page 1252, so finding the turret proves
    // the conversion: C3 BC and FC are both ü.
    std::vector<ArchiveFolder::Member> files{{"levels/test.ini", "bundled level"},
                                             {"gfx/ft/gesch\xC3\xBCtz.bmp", "bundled turret"},
                                             {"gfx/hd/dach0.bmp", "bundled roof"}};
    return std::make_shared<const ArchiveFolder>(std::move(files));
}

std::optional<std::string> readIn(const std::shared_ptr<const CityFolder>& city,
                                  const std::string& gamePath) {
    return readGameFileIn(city, gamePath);
}

std::string refusalOf(const std::string& zip) {
    try {
        readCityFile(zip, bundledFolder());
    } catch (const GameError& error) {
        return error.what();
    }
    // Takes the place of the message when nothing was refused, so the comparison fails with a
    // readable text.
    return "(read without complaint)";
}

const std::string kTurret = "gfx\\ft\\gesch\xFCtz.bmp";  // the game's name, code page 1252

TEST(CityFile, HoldsItsLevelAndPicturesAndTakesTheRestFromTheBundledFolder) {
    // C3 9C is Ü and the game asks with ü, so names must match without regard to case beyond ASCII
    // too.
    const auto city = readCityFile(zipBytes({storedEntry("levels/test.ini", "own level"),
                                             deflatedEntry("GFX/FT/GESCH\xC3\x9CTZ.BMP", "own")}),
                                   bundledFolder());
    EXPECT_EQ(readIn(city, "levels\\test.ini"), "own level");
    EXPECT_EQ(readIn(city, kTurret), "own");
    EXPECT_EQ(readIn(city, "gfx\\hd\\dach0.bmp"), "bundled roof");
    EXPECT_EQ(readIn(city, "gfx\\hd\\dach1.bmp"), std::nullopt);
}

TEST(CityFile, ALevelItLacksIsNotTakenFromTheBundledFolder) {
    const auto city = readCityFile(zipBytes({}), bundledFolder());  // an empty zip
    // The bundled folder does hold this path; handing it out would pass off its level as the
    // city's.
    EXPECT_EQ(readIn(city, "levels\\test.ini"), std::nullopt);
    EXPECT_EQ(readIn(city, kTurret), "bundled turret");
}

TEST(CityFile, AWholeGameFolderZippedByHandIsReadFromItsFolder) {
    // The folder that directly holds levels and gfx counts as the game folder, here "My City". Its
    // entries lose that prefix, and the levels folder one step deeper is not taken for the city's.
    const auto city = readCityFile(
        zipBytes({storedEntry("notes.txt", "not the game's"), storedEntry("My City/", ""),
                  storedEntry("My City/Levels/TEST.INI", "own level"),
                  storedEntry("My City/gfx/hd/dach0.bmp", "own roof"),
                  storedEntry("My City/readme.txt", "not either"),
                  storedEntry("My City/old/levels/test.ini", "deeper")}),
        bundledFolder());
    EXPECT_EQ(readIn(city, "levels\\test.ini"), "own level");
    EXPECT_EQ(readIn(city, "gfx\\hd\\dach0.bmp"), "own roof");
    EXPECT_EQ(readIn(city, "readme.txt"), std::nullopt);
    EXPECT_EQ(city->city->files().size(), 2U);  // nothing outside levels and gfx is kept
}

TEST(CityFile, NamesAreReadInTheEncodingTheZipStates) {
    // Byte 81 is ü in code page 437 but no valid UTF-8 by itself.
    RawZipEntry cp437 = storedEntry("gfx/ft/gesch\x81tz.bmp", "code page 437");  // as DOS zips
    // CC 88 is a combining diaeresis, which code page 1252 lacks, so no game path can name this
    // file; it must neither spoil the zip nor hide dach0.bmp.
    RawZipEntry decomposed = storedEntry("gfx/hd/dach0\xCC\x88.bmp", "never asked for");
    // Bit 11 states that the name is UTF-8.
    decomposed.flags = 1 << 11;
    const auto city = readCityFile(zipBytes({cp437, decomposed}), bundledFolder());
    EXPECT_EQ(readIn(city, kTurret), "code page 437");
    EXPECT_EQ(readIn(city, "gfx\\hd\\dach0.bmp"), "bundled roof");
}

TEST(CityFile, ADamagedEntryIsAFileThatCannotBeOpenedNotTheBundledOne) {
    RawZipEntry wrongCrc = storedEntry("gfx/hd/dach0.bmp", "own roof");
    // One flipped bit is enough for the checksum to disagree with sound data.
    wrongCrc.crc ^= 1;
    RawZipEntry cutDeflate = deflatedEntry("gfx/ft/gesch\xC3\xBCtz.bmp", std::string(5000, 'x'));
    cutDeflate.data.resize(cutDeflate.data.size() / 2);
    const auto city =
        readCityFile(zipBytes({storedEntry("levels/test.ini", "own level"), wrongCrc, cutDeflate}),
                     bundledFolder());
    EXPECT_EQ(readIn(city, "levels\\test.ini"), "own level");
    // The damaged entry still hides the bundled roof, while the rest of the city stays readable.
    EXPECT_EQ(readIn(city, "gfx\\hd\\dach0.bmp"), std::nullopt);
    EXPECT_EQ(readIn(city, kTurret), std::nullopt);
}

TEST(CityFile, RefusesHostileAndUnreadableFilesNamingTheEntry) {
    const RawZipEntry level = storedEntry("levels/test.ini", "level");
    RawZipEntry link = storedEntry("gfx/hd/dach0.bmp", "/etc/passwd");
    // Host system 3 is Unix, for which the upper half of the external attributes is the file mode;
    // type 0120000 is a symbolic link.
    link.madeBy = 3 << 8 | 20;
    link.externalAttributes = 0120777u << 16;
    RawZipEntry reparsePoint = storedEntry("gfx/hd/dach0.bmp", "C:\\Windows");
    reparsePoint.externalAttributes = 0x400;
    RawZipEntry encrypted = storedEntry("gfx/hd/dach0.bmp", "secret");
    encrypted.flags = 1;
    RawZipEntry tooLarge = storedEntry("gfx/hd/dach0.bmp", "small");
    // Only the stated size grows while the data stays five bytes long, so the refusal must come
    // from the header.
    tooLarge.size = kMaxCityEntryBytes + 1;
    // Each size is allowed alone, but two make 2 * 67174400 = 134348800, past the 134217728 for
    // all together, so the message names the second file.
    std::vector<RawZipEntry> tooLargeTogether;
    for (const char* name : {"gfx/a.bmp", "gfx/b.bmp", "gfx/c.bmp"}) {
        tooLargeTogether.push_back(storedEntry(name, "small"));
        tooLargeTogether.back().size = kMaxCityEntryBytes;
    }
    // Two megabytes of zeros pack far below a hundredth of their size.
    RawZipEntry bomb = deflatedEntry("gfx/hd/dach0.bmp", std::string(2 << 20, '\0'));
    RawZipEntry largerThanStated = deflatedEntry("gfx/hd/dach0.bmp", std::string(1000, 'x'));
    largerThanStated.size = 10;
    RawZipEntry sharesData = storedEntry("gfx/hd/dach1.bmp", "roof");
    // Points at the data of entry 1, counted from 0: the roof in the case that uses it.
    sharesData.dataOf = 1;
    std::vector<RawZipEntry> tooMany;
    // Counting from 0 up to and including 1024 makes 1025 entries, one past the limit.
    for (std::size_t i = 0; i <= kMaxCityEntries; ++i)
        tooMany.push_back(storedEntry("gfx/" + std::to_string(10000 + i) + ".bmp", ""));
    RawZipEntry badUtf8 = storedEntry("gfx/\xFC.bmp", "");
    badUtf8.flags = 1 << 11;
    RawZipEntry imploded = storedEntry("gfx/hd/dach0.bmp", "x");
    imploded.method = 6;
    // The 30 bytes cut off its end below include the whole 22-byte end record, without which a
    // zip's directory cannot be found.
    const std::string demo = zipBytes({level, storedEntry("gfx/hd/dach0.bmp", "roof")});

    // The control character case states the length 10, since the name would otherwise end at its
    // zero byte.
    const struct {
        const char* what;
        std::string zip;
        std::string message;
    } cases[] = {
        {"an absolute path", zipBytes({storedEntry("/levels/test.ini", "")}),
         "Stadtdatei: \"/levels/test.ini\" ist ein absoluter Pfad"},
        {"an absolute Windows path", zipBytes({storedEntry("\\levels\\test.ini", "")}),
         "Stadtdatei: \"\\levels\\test.ini\" ist ein absoluter Pfad"},
        {"a drive", zipBytes({storedEntry("C:levels/test.ini", "")}),
         "Stadtdatei: \"C:levels/test.ini\" nennt ein Laufwerk"},
        {"a climb out", zipBytes({level, storedEntry("gfx/../../../.bashrc", "")}),
         "Stadtdatei: \"gfx/../../../.bashrc\" führt aus dem Ordner hinaus"},
        {"a link", zipBytes({level, link}), "Stadtdatei: \"gfx/hd/dach0.bmp\" ist ein Verweis"},
        {"a reparse point", zipBytes({level, reparsePoint}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist ein Verweis"},
        {"names alike without case",
         zipBytes(
             {level, storedEntry("gfx/hd/dach0.bmp", ""), storedEntry("GFX/HD/Dach0.BMP", "")}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" und \"GFX/HD/Dach0.BMP\" sind derselbe Name, ohne "
         "Rücksicht auf Groß- und Kleinschreibung"},
        {"an encrypted entry", zipBytes({level, encrypted}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist verschlüsselt"},
        {"a size past a picture file's", zipBytes({level, tooLarge}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist entpackt 67174401 Bytes groß, mehr als 67174400 "
         "Bytes, die eine Datei haben darf"},
        {"sizes past the folder's pictures", zipBytes(tooLargeTogether),
         "Stadtdatei: mit \"gfx/b.bmp\" sind die Dateien entpackt größer als 134217728 Bytes, die "
         "alle zusammen haben dürfen"},
        {"a deflate bomb", zipBytes({level, bomb}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist auf weniger als ein 100stel gepackt, wie in einer "
         "ZIP-Bombe"},
        {"two entries on the same bytes",
         zipBytes({level, storedEntry("gfx/hd/dach0.bmp", "roof"), sharesData}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" und \"gfx/hd/dach1.bmp\" teilen sich ihre gepackten "
         "Bytes, wie in einer ZIP-Bombe"},
        {"more bytes than stated", zipBytes({level, largerThanStated}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist größer, als es angibt"},
        {"too many entries", zipBytes(tooMany),
         "Stadtdatei: 1025 Einträge, mehr als die 1024, die ein Spielordner brauchen kann"},
        {"a name that is not the UTF-8 it claims", zipBytes({level, badUtf8}),
         "Stadtdatei: \"gfx/ü.bmp\" ist kein gültiges UTF-8"},
        {"a control character", zipBytes({level, storedEntry(std::string("gfx/a\0.bmp", 10), "")}),
         "Stadtdatei: \"gfx/a\uFFFD.bmp\" enthält ein Steuerzeichen"},
        {"an unknown method", zipBytes({level, imploded}),
         "Stadtdatei: \"gfx/hd/dach0.bmp\" ist mit dem Verfahren 6 gepackt; eine Stadtdatei kennt "
         "nur 0 (ungepackt) und 8 (Deflate)"},
        {"not a zip", "levels/test.ini", "Stadtdatei: keine ZIP-Datei, oder sie ist unvollständig"},
        {"a zip cut short", demo.substr(0, demo.size() - 30),
         "Stadtdatei: keine ZIP-Datei, oder sie ist unvollständig"},
        {"nothing at all", "", "Stadtdatei: keine ZIP-Datei, oder sie ist unvollständig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusalOf(c.zip), c.message);
    }
}

TEST(CityFile, AMissingFileOrAFolderGivesTheFileError) {
    // A folder may open like a file on Linux and fail only when read; it has to give the same
    // error as a missing file.
    for (const std::string path : {"/nonexistent/city.zip", "/tmp"}) {
        try {
            openCityFile(path, bundledFolder());
            ADD_FAILURE() << path << " read without complaint";
        } catch (const GameError& error) {
            EXPECT_EQ(std::string(error.what()), "Datei " + path + " kann nicht geöffnet werden");
        }
    }
}

}  // namespace
}  // namespace quarn::testing
