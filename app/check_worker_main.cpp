// The level checker in a worker of the city editor's page (check_worker.js), so that
// the page's map stays live while a big city is checked. The worker puts the opened
// game folder into this module's memory file system and has the browser decode its
// pictures, as the page does for the editor; for each check the page sends the level
// file as the editor holds it, and gets the checker's problems as columns.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_path.h"
#include "edit/city_editor.h"
#include "edit/problem_groups.h"
#include "homes/web/browser_pictures.h"
#include "homes/web/browser_settings.h"
#include "level/load_level.h"

namespace {

using namespace quarn;
using namespace quarn::edit;
using emscripten::val;

std::unique_ptr<CityEditor> checker;  // only its level and its check are used

val int32Array(const std::vector<int32_t>& values) {
    return val::global("Int32Array")
        .new_(emscripten::typed_memory_view(values.size(), values.data()));
}

// Texts that hold no line end, each ended by one: a single text for the page, where a
// million texts handed over one by one take seconds.
std::string joinedLines(const std::vector<std::string>& texts) {
    std::size_t size = 0;
    for (const std::string& text : texts) size += text.size() + 1;
    std::string joined;
    joined.reserve(size);
    for (const std::string& text : texts) (joined += text) += '\n';
    return joined;
}

// The checker's problems with the folder's level as given (when missing, those of the
// folder without a level file) as columns: texts, one a line; kinds and numbers, the
// building or tile each problem's key belongs to (kind -1: none); groups, each
// problem's group of problems that differ only in their item number, numbered in the
// order of their first problems; and each group's size and text without an item.
val check(const std::string& folder, const std::string& level, bool missing) {
    const std::filesystem::path path = folder + "/" + shownGamePath(kLevelGamePath);
    if (missing) {
        std::filesystem::remove(path);
    } else {
        // A folder opened without a level file may lack its folder too.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << level;
    }
    checker->open(folder, false);
    const std::vector<CityProblem> problems = checker->check();

    std::vector<std::string> texts, itemless;
    std::vector<int32_t> kinds, numbers;
    texts.reserve(problems.size());
    itemless.reserve(problems.size());
    kinds.reserve(problems.size());
    numbers.reserve(problems.size());
    for (const CityProblem& problem : problems) {
        texts.push_back(problem.text);
        itemless.push_back(problem.textWithoutItem);
        kinds.push_back(problem.entry ? static_cast<int>(problem.entry->kind) : -1);
        numbers.push_back(problem.entry ? problem.entry->number : 0);
    }
    const ProblemGroups groups = groupByItemlessText(itemless);
    std::vector<std::string> groupTexts(groups.sizes.size());
    for (std::size_t i = problems.size(); i-- > 0;)
        groupTexts[static_cast<std::size_t>(groups.group[i])] = itemless[i];

    val out = val::object();
    out.set("texts", joinedLines(texts));
    out.set("kinds", int32Array(kinds));
    out.set("numbers", int32Array(numbers));
    out.set("groups", int32Array(groups.group));
    out.set("groupSizes", int32Array(groups.sizes));
    out.set("groupTexts", joinedLines(groupTexts));
    return out;
}

HomeParts checkerParts() {
    HomeParts parts;
    parts.decodePicture = pictureDecodedByBrowser;
    parts.readRegionalSettings = readBrowserRegionalSettings;
    return parts;
}

}  // namespace

EMSCRIPTEN_BINDINGS(level_checker) {
    emscripten::function("check", &check);
}

int main() {
    checker = std::make_unique<CityEditor>(checkerParts());
    return 0;
}
