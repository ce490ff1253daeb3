#pragma once
// The editor's live view: the game's own frame of the edited city with the tank at a
// chosen world point. The game starts once, as every home starts it, on the folder's
// pictures with the city's level, and its start-up state is kept; each view is that
// state with the city's level as it now stands, the tank at the point, and two ticks
// without keys, the first preparing the building list the second draws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_path.h"
#include "core/home_parts.h"
#include "edit/city_document.h"
#include "form/game_state.h"
#include "form/level.h"
#include "shell/main_form.h"

namespace quarn::edit {

class LiveView {
public:
    // Starts the game with the home's parts, the report and the present the view's
    // own. Where the game stops at the city's level, its report says so, and the view
    // shows the level as far as the game reads it.
    LiveView(HomeParts home, GameFolder folder, const CityDocument& city);
    LiveView(const LiveView&) = delete;
    LiveView& operator=(const LiveView&) = delete;

    // The report line the game's start-up ended with; empty when it went through.
    const std::string& startUpReport() const { return startUpReport_; }

    // The frame with the tank at world point (x, y), as RGBA bytes of 640x480 rows,
    // top row first.
    const std::vector<uint8_t>& draw(const Level& level, float x, float y);
    // The report line a tick of the last view ended with; empty when none did.
    const std::string& tickReport() const { return tickReport_; }

private:
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<const GameState> started_;  // the game state after start-up
    std::vector<uint8_t> rgba_;
    std::string startUpReport_;
    std::string tickReport_;
    std::string* report_ = &startUpReport_;  // where the game's report goes now
};

}  // namespace quarn::edit
