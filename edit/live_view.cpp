/*
 * Draws an edited level by running the game's own tick on its global state. The constructor starts
 * the game once and keeps a copy of that state; each draw puts the copy back, swaps in the level
 * and ticks. Frames arrive through the present callback, which fills rgba_, and reports go to
 * whichever string report_ points at.
 */
#include "edit/live_view.h"

#include <utility>

#include "core/back_surface.h"
#include "core/colour.h"
#include "shell/application.h"
#include "shell/headless_game.h"
#include "shell/start_up.h"

namespace quarn::edit {

namespace {

void copyAsRgba(const BackSurface& surface, std::vector<uint8_t>& rgba) {
    const Pixel* pixels = surface.pixels();
    rgba.resize(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const Rgb888 rgb = widen565(pixels[i / 4]);
        rgba[i] = rgb.r;
        rgba[i + 1] = rgb.g;
        rgba[i + 2] = rgb.b;
        rgba[i + 3] = 0xFF;
    }
}

}  // namespace

LiveView::LiveView(HomeParts home, GameFolder folder, const CityDocument& city)
    : rgba_(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight * 4) {
    home.showReport = [this](const std::string& line) { *report_ = line; };
    home.present = [this](const BackSurface& surface) { copyAsRgba(surface, rgba_); };
    form_ = startGame(home, std::move(folder), {}, [&city] { game.level = city.level(); });
    started_ = std::make_unique<const GameState>(game);
    // The game reads the level as far as it can; where it would stop, it says so as
    // its start-up does.
    if (form_->DXTimer.Enabled && !city.startUpError().empty())
        Application.ShowException(city.startUpError());
    // From here on reports land in the tick's string, so draw can clear it without losing the
    // start-up report.
    report_ = &tickReport_;
}

const std::vector<uint8_t>& LiveView::draw(const Level& level, float x, float y) {
    tickReport_.clear();
    MainForm = form_.get();
    game = *started_;
    game.level = level;
    // The offset is the negated world point: (100, -50) is passed as (-100, 50).
    placeTankAtOffset(-x, -y);
    for (int tick = 0; tick < 2; ++tick) runTickWithFrameSeconds(1.0 / 30.0);
    return rgba_;
}

}  // namespace quarn::edit
