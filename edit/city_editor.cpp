#include "edit/city_editor.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "checker/level_check.h"
#include "core/back_surface.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "edit/problem_groups.h"
#include "level/load_level.h"
#include "shell/start_up.h"

namespace quarn::edit {

CityEditor::CityEditor(HomeParts home)
    : home_(std::move(home)),
      city_(std::make_unique<CityDocument>(CityDocument::newCityBytes())),
      blackFrame_(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * 4) {}

CityEditor::~CityEditor() = default;

void CityEditor::open(std::string folder, bool fresh) {
    drive_.reset();
    liveView_.reset();
    folder_ = std::move(folder);
    setGameFolder(folder_);
    const std::optional<std::string> bytes = readGameFile(kLevelGamePath);
    levelMissing_ = !fresh && !bytes;
    city_ = std::make_unique<CityDocument>(fresh || !bytes ? CityDocument::newCityBytes() : *bytes);
}

bool CityEditor::showsMissingLevel() const {
    return levelMissing_ && city_->document().bytes() == CityDocument::newCityBytes();
}

std::string CityEditor::startLiveView() {
    liveView_ = std::make_unique<LiveView>(home_, folder_, *city_);
    return liveView_->startUpReport();
}

std::optional<Entry> CityEditor::add(EntryKind kind, const Placement& placement) {
    return city_->add(kind, newEntryTexts(kind, placement));
}

const std::vector<uint8_t>& CityEditor::liveView(float x, float y) {
    // While a folder opens, before its pictures are decoded, the view is black.
    return liveView_ ? liveView_->draw(city_->level(), x, y) : blackFrame_;
}

std::string CityEditor::liveViewReport() const {
    return liveView_ ? liveView_->tickReport() : std::string();
}

std::vector<CityProblem> CityEditor::check() {
    setGameFolder(folder_);
    installPictureDecoder(home_.decodePicture);
    home_.readRegionalSettings();
    std::vector<CityProblem> problems;
    // Until the empty city in place of a missing level file is edited, the folder's
    // problems are those of the folder as it is, without its level file.
    const CheckedFolder checked =
        showsMissingLevel() ? checkGameFolder() : checkGameFolder(city_->document().profile());
    problems.reserve(checked.problems.size());
    for (const FolderProblem& problem : checked.problems)
        problems.push_back({problem.text(), entryOfKey(problem.key), textWithoutItem(problem)});
    return problems;
}

TMainForm& CityEditor::startTestDrive() {
    drive_.reset();
    setGameFolder(folder_);
    std::ofstream(folder_ + "/" + shownGamePath(kLevelGamePath), std::ios::binary)
        << city_->document().bytes();
    liveView_.reset();
    drive_ = startGame(home_, folder_);
    return *drive_;
}

void CityEditor::endTestDrive() {
    drive_.reset();
    // The folder has no level file of its own but the one the test drive wrote.
    if (levelMissing_) std::remove((folder_ + "/" + shownGamePath(kLevelGamePath)).c_str());
    startLiveView();
}

}  // namespace quarn::edit
