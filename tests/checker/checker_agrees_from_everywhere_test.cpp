// The level checker's tick verdicts against the game seen from everywhere: small
// cities whose buildings stand far from the tank's start, some with wall sets, roofs
// or scales the lists and the float arithmetic do not hold, some stacked on one
// footprint (a full list of buildings in view, or one drawn over another). The view
// is placed over the whole stretch from which each building is listed, on a grid and
// at random places, and each place's tick must agree with the checker:
// - every error a tick raises is one the checker names, with its item number;
// - where the checker says a building fails in every tick, every tick that sees it
//   raises an error.
// A disagreement is shrunk to the fewest level lines that still show it, printed, and
// kept under checker_disagreements/ in the test's working folder.
//
// QUARN_EVERYWHERE_FOLDERS and QUARN_EVERYWHERE_SEED set how many folders and which;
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
#include <tuple>
#include <vector>

#include "checker/level_check.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "form/game_state.h"
#include "level/asset_catalogue.h"
#include "level/one_pixel_bmp.h"
#include "render/visible_list.h"
#include "shell/headless_game.h"
#include "support/temp_game_folder.h"

namespace quarn {
namespace {

constexpr int32_t kGridSteps = 18;     // places along each axis of a building's stretch
constexpr int32_t kRandomPlaces = 80;  // and this many more at random

uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

using Lines = std::vector<std::string>;

std::string saved(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// One building's keys, before its number.
struct BuildingKeys {
    int32_t xu, yu, bu, hu;
    std::string tu, au;
    int32_t tou, bou, du;
};

using City = std::vector<BuildingKeys>;

Lines levelLines(const City& buildings) {
    Lines lines = {"[Allg]", "GF=0",         "anz=" + std::to_string(buildings.size()),
                   "fnz=0",  "[Untergrund]", "[City]"};
    for (std::size_t k = 0; k < buildings.size(); ++k) {
        const BuildingKeys& b = buildings[k];
        const std::string i = std::to_string(k + 1);
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"xu", std::to_string(b.xu)},
              {"yu", std::to_string(b.yu)},
              {"bu", std::to_string(b.bu)},
              {"hu", std::to_string(b.hu)},
              {"tu", b.tu},
              {"au", b.au},
              {"tlu", "0"},
              {"tru", "0"},
              {"tuu", "0"},
              {"blu", "0"},
              {"bru", "0"},
              {"buu", "0"},
              {"tou", std::to_string(b.tou)},
              {"bou", std::to_string(b.bou)},
              {"du", std::to_string(b.du)}})
            lines.push_back(key + i + "=" + value);
    }
    return lines;
}

class FarCityMaker {
public:
    explicit FarCityMaker(uint64_t seed) : random_(seed) {}

    City make() {
        City buildings;
        const int32_t single = 1 + pick(3);
        for (int32_t k = 0; k < single; ++k) buildings.push_back(oddBuilding(farFootprint()));
        // Now and then a stack on one footprint: 99 or 100 whole buildings and then an
        // odd one, or an odd one drawn over another.
        const int32_t stack = pick(4);
        if (stack == 1 || stack == 2) {
            const BuildingKeys base = wholeBuilding(farFootprint());
            for (int32_t k = 0; k < (stack == 1 ? 99 : 100); ++k) buildings.push_back(base);
            buildings.push_back(oddBuilding(base));
        } else if (stack == 3) {
            const BuildingKeys first = oddBuilding(farFootprint());
            buildings.push_back(first);
            buildings.push_back(oddBuilding(first));
        }
        return buildings;
    }

private:
    int32_t pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random_); }
    int32_t between(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    int32_t farAway() { return (pick(2) ? 1 : -1) * between(700, 3000); }

    BuildingKeys farFootprint() {
        return {farAway(), farAway(), between(5, 150), between(5, 150), "1.5", "1", 0, 0, 0};
    }

    BuildingKeys wholeBuilding(BuildingKeys b) {
        b.tu = std::to_string(between(11, 30) / 10.0);
        b.au = "1";
        b.tou = pick(7);
        b.bou = pick(3) == 0 ? 666 : pick(5);
        b.du = pick(3);
        return b;
    }

    // Whole but for one or two of: a wall set past its lists, a roof past its list,
    // a thin or a tall slice run, scales past the float limits.
    BuildingKeys oddBuilding(BuildingKeys b) {
        b = wholeBuilding(b);
        const int32_t faults = 1 + pick(2);
        for (int32_t f = 0; f < faults; ++f) {
            switch (pick(6)) {
                case 0:
                    b.tou = between(7, 14);
                    break;
                case 1:
                    b.bou = between(5, 8);
                    break;
                case 2:
                    b.du = pick(2) ? between(3, 6) : -1;
                    break;
                case 3: {  // few slices, so the stride turns on narrow bands
                    const int32_t base = between(1, 8);
                    b.au = std::to_string(base);
                    b.tu = std::to_string(base) + "." + std::to_string(between(101, 400));
                    b.tou = between(7, 14);
                    break;
                }
                case 4:
                    b.tu = pick(2) ? "1E9" : "21474837";
                    break;
                default:
                    b.tu = std::to_string(between(3, 40));
                    b.tou = between(7, 14);
                    break;
            }
        }
        return b;
    }

    std::mt19937_64 random_;
};

// The scroll that puts building n's corner at (x, y) in view coordinates.
std::pair<float, float> scrollFor(const Buildings& b, int32_t n, double x, double y) {
    return {static_cast<float>(x - b.xu[n]), static_cast<float>(y - b.yu[n])};
}

// The places a building is tried from: a grid over the stretch of scroll from which
// it is listed, and random places in it, as scrolls.
std::vector<std::pair<float, float>> placesOf(const Buildings& b, int32_t n,
                                              std::mt19937_64& random) {
    std::vector<std::pair<float, float>> places;
    const ListedCornerRange xs = listedCornerRange(b.bu[n]), ys = listedCornerRange(b.hu[n]);
    if (!(xs.low < xs.high) || !(ys.low < ys.high)) return places;
    for (int32_t i = 1; i < kGridSteps; ++i)
        for (int32_t j = 1; j < kGridSteps; ++j)
            places.push_back(scrollFor(b, n, xs.low + (xs.high - xs.low) * i / kGridSteps,
                                       ys.low + (ys.high - ys.low) * j / kGridSteps));
    std::uniform_real_distribution<double> x(xs.low, xs.high), y(ys.low, ys.high);
    for (int32_t k = 0; k < kRandomPlaces; ++k)
        places.push_back(scrollFor(b, n, x(random), y(random)));
    return places;
}

std::string withoutFullStop(const std::string& line) {
    return !line.empty() && line.back() == '.' ? line.substr(0, line.size() - 1) : line;
}

std::string checkerReport(const CheckedFolder& checked) {
    std::string text;
    for (const FolderProblem& problem : checked.problems) text += "  " + problem.text() + "\n";
    return text + "  " + problemCountText(checked.problems.size()) + "\n";
}

// The building a problem is about, or 0.
int32_t buildingOf(const FolderProblem& problem) {
    const std::size_t digits = problem.key.find_first_of("0123456789");
    if (digits == std::string::npos || problem.key.starts_with("tF")) return 0;
    return std::atoi(problem.key.c_str() + digits);
}

class CheckerAgreesFromEverywhere : public ::testing::Test {
protected:
    void SetUp() override {
        for (const CatalogueEntry& entry : imageCatalogue())
            folder_.writeGameFile(entry.gamePath, testing::onePixelBmp(10, 20, 30));
    }

    // The checker and the game from every place tried: what differs, or nothing.
    std::optional<std::string> compare(const City& city, uint64_t placeSeed) {
        folder_.writeGameFile("levels\\test.ini", saved(levelLines(city)));
        std::vector<std::string> reports;
        HeadlessOptions options;
        options.folder = folder_.game().string();
        options.home.decodePicture = testing::decodeOnePixelBmp;
        options.home.showReport = [&reports](const std::string& line) { reports.push_back(line); };
        HeadlessGame game(std::move(options));
        installPictureDecoder(testing::decodeOnePixelBmp);
        setGameFolder(folder_.game().string());
        const CheckedFolder checked = checkGameFolder();
        if (!game.started()) return std::nullopt;  // start-up is the other test's

        std::set<std::string> named;
        std::set<int32_t> failsEveryTick;
        for (const FolderProblem& problem : checked.problems) {
            if (problem.outcome == Outcome::FailsInEveryTick ||
                problem.outcome == Outcome::FailsInSomeTicks)
                named.insert(problem.gameErrors.begin(), problem.gameErrors.end());
            if (problem.outcome == Outcome::FailsInEveryTick)
                failsEveryTick.insert(buildingOf(problem));
        }
        const Buildings& b = checked.level->BuildingTable;
        std::mt19937_64 random(placeSeed);
        std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> swept;
        for (int32_t n = 1; n <= checked.level->anz; ++n) {
            // One of a stack of equal footprints stands for all of them.
            if (!swept.insert({b.xu[n], b.yu[n], b.bu[n], b.hu[n]}).second) continue;
            for (const auto& [sx, sy] : placesOf(b, n, random)) {
                game.restart();
                placeTankAtOffset(sx, sy);
                // The first tick lists the buildings in view; the second draws them.
                game.tick(1.0 / 30.0);
                reports.clear();
                game.tick(1.0 / 30.0);
                const std::string place =
                    "--offset " + std::to_string(sx) + "," + std::to_string(sy);
                if (!reports.empty()) {
                    const std::string error = withoutFullStop(reports.front());
                    if (!named.contains(error))
                        return "from " + place + " a tick raises \"" + error +
                               ".\", which the checker does not name\nThe checker reports:\n" +
                               checkerReport(checked);
                    continue;
                }
                for (const int32_t every : failsEveryTick)
                    if (every >= 1 &&
                        footprintInViewWindow(b.xu[every] + double{sx}, b.yu[every] + double{sy},
                                              b.bu[every], b.hu[every]))
                        return "from " + place + " building " + std::to_string(every) +
                               " is in view and the tick goes through, but the checker says it "
                               "fails in every tick\nThe checker reports:\n" +
                               checkerReport(checked);
            }
        }
        return std::nullopt;
    }

    // The city with as few buildings as still show a disagreement: each building
    // left out in turn, a stack on one footprint as a whole.
    City shrunk(City city, uint64_t placeSeed) {
        const auto without = [](const City& from, std::size_t first, std::size_t count) {
            City fewer = from;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(first),
                        fewer.begin() + static_cast<std::ptrdiff_t>(first + count));
            return fewer;
        };
        for (bool smaller = true; smaller;) {
            smaller = false;
            for (std::size_t k = 0; k < city.size(); ++k) {
                std::size_t run = 1;
                while (k + run < city.size() && city[k + run].xu == city[k].xu &&
                       city[k + run].yu == city[k].yu && city[k + run].bu == city[k].bu &&
                       city[k + run].hu == city[k].hu)
                    ++run;
                City fewer = without(city, k, run);
                if (compare(fewer, placeSeed)) {
                    city = std::move(fewer);
                    smaller = true;
                }
            }
        }
        return city;
    }

    std::filesystem::path keep(const City& city, uint64_t number) {
        folder_.writeGameFile("levels\\test.ini", saved(levelLines(city)));
        const std::filesystem::path kept =
            std::filesystem::absolute(std::filesystem::path("checker_disagreements") /
                                      ("everywhere-" + std::to_string(number)));
        std::filesystem::remove_all(kept);
        std::filesystem::create_directories(kept);
        std::filesystem::copy(folder_.game(), kept, std::filesystem::copy_options::recursive);
        return kept;
    }

    testing::TempGameFolder folder_;
};

TEST_F(CheckerAgreesFromEverywhere, OnFarBuildings) {
    const uint64_t seed = fromEnvironment("QUARN_EVERYWHERE_SEED", 44);
    const uint64_t folders = fromEnvironment("QUARN_EVERYWHERE_FOLDERS", 16);
    FarCityMaker maker(seed);
    uint64_t agreed = 0;
    for (uint64_t number = 1; number <= folders; ++number) {
        const City city = maker.make();
        const uint64_t placeSeed = seed * 1000 + number;
        const std::optional<std::string> differs = compare(city, placeSeed);
        if (!differs) {
            ++agreed;
            continue;
        }
        std::fprintf(stderr, "folder %llu: %s", static_cast<unsigned long long>(number),
                     differs->c_str());
        const City smallest = shrunk(city, placeSeed);
        std::string level;
        for (const std::string& line : levelLines(smallest)) level += line + "\n";
        ADD_FAILURE() << "folder " << number << " of seed " << seed << ": "
                      << *compare(smallest, placeSeed) << "The smallest folder that shows it ("
                      << smallest.size() << " buildings) is kept in "
                      << keep(smallest, number).string() << "; its level file:\n"
                      << level;
    }
    std::printf("%llu of %llu folders agree from everywhere (seed %llu)\n",
                static_cast<unsigned long long>(agreed), static_cast<unsigned long long>(folders),
                static_cast<unsigned long long>(seed));
}

}  // namespace
}  // namespace quarn
