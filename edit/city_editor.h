#pragma once
// The city editor: the level of a game folder being edited as a document, the live
// view of it, the level checker's problems with it and the test drive of it, each
// with the game's own code and the home's parts (its picture decoder, regional
// settings, readout font, report and present). The home opens a folder whose
// pictures it can decode and wires the editor to its page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/home_parts.h"
#include "edit/city_document.h"
#include "edit/live_view.h"
#include "edit/new_entry.h"
#include "shell/main_form.h"

namespace quarn::edit {

// A problem of the level checker's, with the building or floor tile (or the city)
// its key belongs to; none for a problem with a picture. Problems with the same text
// without an item (edit/problem_groups.h) differ only in their item number.
struct CityProblem {
    std::string text;
    std::optional<Entry> entry;
    std::string textWithoutItem;
};

class CityEditor {
public:
    explicit CityEditor(HomeParts home);
    ~CityEditor();
    CityEditor(const CityEditor&) = delete;
    CityEditor& operator=(const CityEditor&) = delete;

    // Opens the game folder's level: an empty city where it has none, or a new city
    // when fresh. The live view waits for startLiveView.
    void open(std::string folder, bool fresh);
    // Starts the live view, once the home can decode the folder's pictures. Returns
    // the report line the game's start-up ended with, or an empty text.
    std::string startLiveView();

    CityDocument& city() { return *city_; }
    const CityDocument& city() const { return *city_; }

    // Adds a building or floor tile as newEntryTexts makes it; nothing when its table
    // is full or its count unreadable.
    std::optional<Entry> add(EntryKind kind, const Placement& placement);

    // The live view's frame with the tank at world point (x, y) (LiveView::draw), and
    // the report a tick of it ended with.
    const std::vector<uint8_t>& liveView(float x, float y);
    std::string liveViewReport() const;

    // Whether the folder has no level file and the city is still the empty one shown
    // in its place.
    bool showsMissingLevel() const;

    // The level checker's problems with the edited level and the folder's pictures;
    // those of the folder itself while it shows the empty city of a missing level.
    std::vector<CityProblem> check();

    // Starts the game itself on the edited city, the level file written into the
    // folder first; the home drives the returned form's ticks until endTestDrive.
    TMainForm& startTestDrive();
    // Ends the test drive and starts the live view again.
    void endTestDrive();

private:
    HomeParts home_;
    bool levelMissing_ = false;  // the opened folder has no level file
    std::string folder_;         // the game folder in the home's file system
    std::unique_ptr<CityDocument> city_;
    std::unique_ptr<LiveView> liveView_;
    std::unique_ptr<TMainForm> drive_;
    std::vector<uint8_t> blackFrame_;  // the live view's frame before it starts
};

}  // namespace quarn::edit
