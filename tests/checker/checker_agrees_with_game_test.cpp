// The level checker and the game, run on the same generated game folders, must
// agree: the checker names the game's start-up error with the game's own message,
// every error a tick raises, and says "no problems" where the game raises nothing.
//
// Each folder is a small city whose buildings stand in view from the tank's start,
// with one to three mutations of the kinds city makers make, saved with one
// of the line endings and encodings the reader accepts. The game starts on it, stands
// for a few ticks and then drives a little. A disagreement is shrunk to the fewest
// lines that still show it, printed, and kept under checker_disagreements/ in the
// test's working folder.
//
// QUARN_AGREEMENT_FOLDERS and QUARN_AGREEMENT_SEED set how many folders and which;
// the longer run is in tests/checker/README.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "checker/level_check.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "core/text_encoding.h"
#include "core/virtual_key_codes.h"
#include "level/asset_catalogue.h"
#include "level/one_pixel_bmp.h"
#include "render/visible_list.h"
#include "shell/headless_game.h"
#include "support/temp_game_folder.h"

namespace quarn {
namespace {

constexpr int32_t kStillTicks = 4;  // buildings are drawn from the second tick on
constexpr int32_t kDrivenTicks = 6;

uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

// A level file as lines of code page 1252 text, before its line endings and encoding.
using Lines = std::vector<std::string>;

enum class Saving { Lf, CrLf, Cr, Utf8Bom, Utf16Le };

std::string saved(const Lines& lines, Saving saving) {
    const std::string end = saving == Saving::Lf ? "\n" : saving == Saving::Cr ? "\r" : "\r\n";
    std::string text;
    for (const std::string& line : lines) text += line + end;
    if (saving == Saving::Utf8Bom) return "\xEF\xBB\xBF" + cp1252ToUtf8(text);
    if (saving != Saving::Utf16Le) return text;
    std::string utf16 = "\xFF\xFE";
    for (const char byte : text) {
        const char32_t c = cp1252CodePoint(static_cast<unsigned char>(byte));
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    return utf16;
}

// One generated folder: the level's lines, how they are saved, and a picture that
// is damaged (its game path and what it holds instead, or nothing for a deleted one).
struct Folder {
    Lines lines;
    Saving saving = Saving::CrLf;
    std::string damagedPicture;  // empty: every picture is whole
    std::optional<std::string> damagedBytes;
    std::vector<std::string> mutations;  // what was done, for the report
};

class CityMaker {
public:
    explicit CityMaker(uint64_t seed) : random_(seed) {}

    Folder make() {
        Folder folder;
        folder.lines = city();
        folder.saving = static_cast<Saving>(pick(5));
        const int32_t mutations = 1 + pick(3);
        for (int32_t m = 0; m < mutations; ++m) mutate(folder);
        return folder;
    }

private:
    int32_t pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random_); }
    int32_t between(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    template <typename T>
    const T& oneOf(const std::vector<T>& values) {
        return values[static_cast<std::size_t>(pick(static_cast<int32_t>(values.size())))];
    }

    // Buildings and tiles around the tank's start, all within the view window.
    Lines city() {
        const int32_t buildings = 1 + pick(4), tiles = pick(3);
        Lines lines = {"[Allg]", "GF=" + oneOf<std::string>({"clGreen", "0", "32768"}),
                       "anz=" + std::to_string(buildings), "fnz=" + std::to_string(tiles),
                       "[Untergrund]"};
        for (int32_t n = 1; n <= tiles; ++n) {
            const std::string i = std::to_string(n);
            lines.push_back("xF" + i + "=" + std::to_string(between(-300, 200)));
            lines.push_back("yF" + i + "=" + std::to_string(between(-300, 200)));
            lines.push_back("tF" + i + "=" + std::to_string(pick(2)));
        }
        lines.push_back("[City]");
        for (int32_t n = 1; n <= buildings; ++n) {
            const std::string i = std::to_string(n);
            const auto put = [&](const std::string& key, const std::string& value) {
                lines.push_back(key + i + "=" + value);
            };
            put("xu", std::to_string(between(-250, 150)));
            put("yu", std::to_string(between(-250, 150)));
            put("hu", std::to_string(between(5, 120)));
            put("bu", std::to_string(between(5, 120)));
            put("tu", oneOf<std::string>({"1.3", "1.5", "1.8", "2.5", "1", "3"}));
            put("au", oneOf<std::string>({"1", "1", "0.9", "1.2"}));
            for (const char* unused : {"tlu", "tru", "tuu", "blu", "bru", "buu"}) put(unused, "0");
            put("tou", std::to_string(pick(7)));
            put("bou", pick(3) == 0 ? "666" : std::to_string(pick(5)));
            put("du", std::to_string(pick(3)));
        }
        return lines;
    }

    // A line that holds a key, and the key's field (its name without the number).
    std::size_t keyLine(const Lines& lines) {
        std::vector<std::size_t> keys;
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].find('=') != std::string::npos) keys.push_back(k);
        return keys.empty() ? 0 : oneOf(keys);
    }

    static std::string nameOf(const std::string& line) { return line.substr(0, line.find('=')); }

    // The line of a key by its field, for a random entry: "tou" gives "tou3=...".
    std::optional<std::size_t> fieldLine(const Lines& lines, const std::string& field) {
        std::vector<std::size_t> found;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string name = nameOf(lines[k]);
            if (name.size() > field.size() && name.compare(0, field.size(), field) == 0 &&
                name[field.size()] >= '0' && name[field.size()] <= '9')
                found.push_back(k);
        }
        if (found.empty()) return std::nullopt;
        return oneOf(found);
    }

    static std::string wrappedSet(uint32_t strips, uint32_t item) {
        // The set whose first strip lands on `item` once strips × set wraps.
        const uint32_t inverse = strips == 15 ? 4008636143u : 3264175145u;
        return std::to_string(static_cast<int32_t>(item * inverse));
    }

    void setField(Folder& folder, const std::string& field, const std::string& value) {
        const std::optional<std::size_t> line = fieldLine(folder.lines, field);
        if (!line) return;
        folder.lines[*line] = nameOf(folder.lines[*line]) + "=" + value;
        folder.mutations.push_back(nameOf(folder.lines[*line]) + " set to '" + value + "'");
    }

    void mutate(Folder& folder) {
        Lines& lines = folder.lines;
        const std::size_t at = keyLine(lines);
        const std::string name = nameOf(lines[at]);
        const auto setValue = [&](const std::string& value, const char* what) {
            lines[at] = name + "=" + value;
            folder.mutations.push_back(std::string(what) + " " + name + "='" + value + "'");
        };
        // Most folders should reach the ticks: values that convert but lie past a list's
        // end or the float limits are drawn eight times as often as each other kind.
        static const std::vector<int32_t> kKinds = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4,  5,
                                                    5, 5, 5, 5, 5, 5, 5, 6, 7, 8, 9, 10, 11};
        switch (oneOf(kKinds)) {
            case 0:
                folder.mutations.push_back("deleted " + lines[at]);
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 1:
                setValue(oneOf<std::string>({"abc", "", "1,5", "0x10", " 12", "12 ", "--1", "1e"}),
                         "garbage");
                break;
            case 2:
                setValue(oneOf<std::string>({"clRed", "clBlack", "CLWHITE", "clMoneyGreen", "$FF"}),
                         "colour");
                break;
            case 3:
                setValue(oneOf<std::string>({"2147483647", "-2147483648", "2147483648", "-1",
                                             "99999", "1E9", "-1E9", "3E38", "1E-30", "-0"}),
                         "number");
                break;
            case 4: {
                const int32_t kind = pick(4);
                if (kind == 0) setField(folder, "du", oneOf<std::string>({"3", "-1", "255"}));
                if (kind == 1) setField(folder, "tF", oneOf<std::string>({"2", "-1"}));
                if (kind == 2)
                    setField(
                        folder, "tou",
                        oneOf<std::string>({"7", "12", "13", "-1", wrappedSet(15, 15),
                                            wrappedSet(15, 180), wrappedSet(15, 0xFFFFFFF0u)}));
                if (kind == 3)
                    setField(
                        folder, "bou",
                        oneOf<std::string>({"5", "6", "7", "-1", wrappedSet(25, 50),
                                            wrappedSet(25, 110), wrappedSet(25, 0xFFFFFFF0u)}));
                break;
            }
            case 5: {
                const int32_t kind = pick(3);
                if (kind == 0)
                    setField(folder, "tu",
                             oneOf<std::string>({"1E9", "3E7", "2.2E7", "1E30", "3.4E38", "-1E9",
                                                 "1E6", "21474837"}));
                if (kind == 1)
                    setField(folder, "au", oneOf<std::string>({"1E9", "-5", "1E30", "1E6"}));
                if (kind == 2)
                    setField(folder, pick(2) ? "bu" : "hu",
                             oneOf<std::string>(
                                 {"2000000000", "-2147483648", "100000000", "-700", "-300", "0"}));
                break;
            }
            case 6: {
                const std::string again = name + "=" + oneOf<std::string>({"7", "abc", "-1"});
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1 +
                                 pick(static_cast<int32_t>(lines.size() - at)),
                             again);
                folder.mutations.push_back("repeated as " + again);
                break;
            }
            case 7: {
                const std::string section =
                    oneOf<std::string>({"[Allg]", "[City]", "[Untergrund]", "[city]"});
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {section, "anz=1"});
                folder.mutations.push_back("section " + section + " repeated");
                break;
            }
            case 8: {
                std::string typo = name.empty() ? "x" : name;
                const int32_t kind = pick(3);
                if (kind == 0) typo.insert(1, 1, typo[0]);
                if (kind == 1) typo[0] = static_cast<char>(typo[0] ^ 0x20);
                if (kind == 2) {
                    const std::size_t digits = typo.find_first_of("0123456789");
                    typo.insert(digits == std::string::npos ? typo.size() : digits, "0");
                }
                lines[at] = typo + lines[at].substr(name.size());
                folder.mutations.push_back("typo " + typo);
                break;
            }
            case 9:
                setField(folder, pick(2) ? "anz" : "fnz",
                         oneOf<std::string>({"0", "5", "2001", "100001", "-3"}));
                break;
            case 10: {
                const std::vector<CatalogueEntry>& catalogue = imageCatalogue();
                folder.damagedPicture = catalogue[static_cast<std::size_t>(
                                                      pick(static_cast<int32_t>(catalogue.size())))]
                                            .gamePath;
                if (pick(2)) folder.damagedBytes = std::string("BM\x10", 3);
                folder.mutations.push_back(
                    std::string(folder.damagedBytes ? "damaged " : "deleted ") +
                    folder.damagedPicture);
                break;
            }
            default: {
                const std::string odd =
                    oneOf<std::string>({std::string(1, '\0'), "\x01", "\x7F", "\x81", "\xFF"});
                std::string& line = lines[at];
                line.insert(static_cast<std::size_t>(pick(static_cast<int32_t>(line.size()) + 1)),
                            odd);
                folder.mutations.push_back("odd byte in " + name);
                break;
            }
        }
    }

    std::mt19937_64 random_;
};

// What the game did on a folder.
struct GameRun {
    std::optional<std::string> startUpError;  // as raised, without the report's full stop
    std::vector<std::string> tickErrors;      // one a tick, empty where the tick went through
};

std::string withoutFullStop(const std::string& line) {
    return !line.empty() && line.back() == '.' ? line.substr(0, line.size() - 1) : line;
}

GameRun runGame(const std::string& folder) {
    std::vector<std::string> reports;
    HeadlessOptions options;
    options.folder = folder;
    options.home.decodePicture = testing::decodeOnePixelBmp;
    options.home.showReport = [&reports](const std::string& line) { reports.push_back(line); };
    HeadlessGame game(std::move(options));
    GameRun run;
    if (!game.started()) {
        run.startUpError = reports.empty() ? "(no report)" : withoutFullStop(reports.front());
        return run;
    }
    for (int32_t tick = 1; tick <= kStillTicks + kDrivenTicks; ++tick) {
        if (tick == kStillTicks + 1) game.keyDown(VK_DOWN);
        if (tick == kStillTicks + 3) game.keyDown(VK_LEFT);
        reports.clear();
        game.tick(1.0 / 30.0);
        run.tickErrors.push_back(reports.empty() ? std::string{}
                                                 : withoutFullStop(reports.front()));
    }
    return run;
}

std::string checkerReport(const CheckedFolder& checked) {
    std::string text;
    for (const FolderProblem& problem : checked.problems) text += "  " + problem.text() + "\n";
    return text + "  " + problemCountText(checked.problems.size()) + "\n";
}

// Whether a problem's tile or building is drawn from the tank's start: every tile is,
// a building when the view window there holds it.
bool drawnFromTheStart(const FolderProblem& problem, const CheckedFolder& checked) {
    const std::size_t digits = problem.key.find_first_of("0123456789");
    if (problem.key.starts_with("tF") || digits == std::string::npos) return true;
    const int32_t n = std::atoi(problem.key.c_str() + digits);
    const Buildings& b = checked.level->BuildingTable;
    return n >= 1 && n <= checked.level->anz &&
           footprintInViewWindow(b.xu[n], b.yu[n], b.bu[n], b.hu[n]);
}

// Where the two verdicts differ, or nothing.
std::optional<std::string> disagreement(const GameRun& game, const CheckedFolder& checked) {
    std::set<std::string> startUpErrors, tickErrors;
    bool everyTick = false;  // a tick from the tank's start fails every time
    for (const FolderProblem& problem : checked.problems) {
        if (problem.outcome == Outcome::StopsStartUp)
            startUpErrors.insert(problem.gameErrors.begin(), problem.gameErrors.end());
        if (problem.outcome == Outcome::FailsInEveryTick ||
            problem.outcome == Outcome::FailsInSomeTicks)
            tickErrors.insert(problem.gameErrors.begin(), problem.gameErrors.end());
        everyTick = everyTick || (problem.outcome == Outcome::FailsInEveryTick &&
                                  drawnFromTheStart(problem, checked));
    }
    if (game.startUpError) {
        if (!startUpErrors.contains(*game.startUpError))
            return "the game stops at start-up with \"" + *game.startUpError +
                   ".\", which the checker does not name";
        return std::nullopt;
    }
    if (!startUpErrors.empty())
        return "the game starts, but the checker says it stops with \"" + *startUpErrors.begin() +
               ".\"";
    for (std::size_t t = 0; t < game.tickErrors.size(); ++t) {
        const std::string& error = game.tickErrors[t];
        const std::string tick = "tick " + std::to_string(t + 1);
        if (!error.empty() && !tickErrors.contains(error))
            return tick + " raises \"" + error + ".\", which the checker does not name";
        // From the second tick on every building is drawn from the tank's start.
        if (error.empty() && everyTick && t >= 1 && t < kStillTicks)
            return tick + " goes through, but the checker says a tick fails every time";
    }
    if (tickErrors.empty() && std::any_of(game.tickErrors.begin(), game.tickErrors.end(),
                                          [](const std::string& e) { return !e.empty(); }))
        return "the game fails in a tick, where the checker expects none";
    return std::nullopt;
}

class CheckerAgreesWithGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const CatalogueEntry& entry : imageCatalogue())
            folder_.writeGameFile(entry.gamePath, testing::onePixelBmp(10, 20, 30));
    }

    // Both programs on the folder: what differs, with both reports, or nothing.
    std::optional<std::string> compare(const Folder& folder) {
        folder_.writeGameFile("levels\\test.ini", saved(folder.lines, folder.saving));
        if (!folder.damagedPicture.empty()) {
            if (folder.damagedBytes)
                folder_.writeGameFile(folder.damagedPicture, *folder.damagedBytes);
            else
                folder_.removeGameFile(folder.damagedPicture);
        }
        // The game first: its start-up reads the regional settings the checker uses too.
        const GameRun game = runGame(folder_.game().string());
        lastRun_ = game;
        installPictureDecoder(testing::decodeOnePixelBmp);
        setGameFolder(folder_.game().string());
        const CheckedFolder checked = checkGameFolder();
        std::optional<std::string> differs = disagreement(game, checked);
        if (differs) *differs += "\nThe checker reports:\n" + checkerReport(checked);
        if (!folder.damagedPicture.empty())
            folder_.writeGameFile(folder.damagedPicture, testing::onePixelBmp(10, 20, 30));
        return differs;
    }

    // The folder with as few lines as still show a disagreement.
    Folder shrunk(Folder folder) {
        for (bool smaller = true; smaller;) {
            smaller = false;
            for (std::size_t k = 0; k < folder.lines.size(); ++k) {
                Folder fewer = folder;
                fewer.lines.erase(fewer.lines.begin() + static_cast<std::ptrdiff_t>(k));
                if (compare(fewer)) {
                    folder = std::move(fewer);
                    smaller = true;
                    --k;
                }
            }
        }
        return folder;
    }

    // Keeps the folder where a maintainer can look at it; its path.
    std::filesystem::path keep(const Folder& folder, uint64_t number) {
        folder_.writeGameFile("levels\\test.ini", saved(folder.lines, folder.saving));
        if (!folder.damagedPicture.empty()) {
            if (folder.damagedBytes)
                folder_.writeGameFile(folder.damagedPicture, *folder.damagedBytes);
            else
                folder_.removeGameFile(folder.damagedPicture);
        }
        const std::filesystem::path kept = std::filesystem::absolute(
            std::filesystem::path("checker_disagreements") / ("folder-" + std::to_string(number)));
        std::filesystem::remove_all(kept);
        std::filesystem::create_directories(kept);
        std::filesystem::copy(folder_.game(), kept, std::filesystem::copy_options::recursive);
        if (!folder.damagedPicture.empty())
            folder_.writeGameFile(folder.damagedPicture, testing::onePixelBmp(10, 20, 30));
        return kept;
    }

    testing::TempGameFolder folder_;
    GameRun lastRun_;  // the game's run on the folder compared last
};

TEST_F(CheckerAgreesWithGame, OnGeneratedFolders) {
    const uint64_t seed = fromEnvironment("QUARN_AGREEMENT_SEED", 26);
    const uint64_t folders = fromEnvironment("QUARN_AGREEMENT_FOLDERS", 120);
    CityMaker maker(seed);
    uint64_t agreed = 0, gameStopped = 0, ticksFailed = 0;
    for (uint64_t number = 1; number <= folders; ++number) {
        const Folder folder = maker.make();
        const bool differs = compare(folder).has_value();
        gameStopped += lastRun_.startUpError.has_value();
        ticksFailed += std::any_of(lastRun_.tickErrors.begin(), lastRun_.tickErrors.end(),
                                   [](const std::string& e) { return !e.empty(); });
        if (!differs) {
            ++agreed;
            continue;
        }
        const Folder smallest = shrunk(folder);
        std::string mutations;
        for (const std::string& m : folder.mutations) mutations += "  " + m + "\n";
        ADD_FAILURE() << "folder " << number << " of seed " << seed << ", made by\n"
                      << mutations << *compare(smallest) << "The smallest folder that shows it ("
                      << smallest.lines.size() << " lines) is kept in "
                      << keep(smallest, number).string() << "; its level file:\n"
                      << saved(smallest.lines, Saving::Lf);
    }
    std::printf(
        "%llu of %llu folders agree (seed %llu); the game stopped at start-up on %llu and "
        "failed in ticks on %llu\n",
        static_cast<unsigned long long>(agreed), static_cast<unsigned long long>(folders),
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(gameStopped),
        static_cast<unsigned long long>(ticksFailed));
}

}  // namespace
}  // namespace quarn
