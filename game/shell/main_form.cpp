/*
 * Creates the main form, loads what it needs and takes its key events. createMainForm sets
 * MainForm and hooks up the timer before any loading, and setUpAfterImages then finishes the start
 * on each path. Key events set flags in game.controlFlags, which tick steps such as updateShots
 * and moveTank read later.
 */
#include "shell/main_form.h"

#include <exception>
#include <functional>

#include "core/checked_math.h"
#include "form/control_flags.h"
#include "form/game_keys.h"
#include "form/game_state.h"
#include "level/asset_catalogue.h"
#include "level/load_level.h"
#include "shell/application.h"
#include "shell/frame_clock.h"
#include "trig/trig_tables.h"

namespace quarn {

void TMainForm::FormCreate() {
    loadImages();
    setUpAfterImages();
}

void TMainForm::setUpAfterImages(const std::function<void()>& fillLevel) {
    game.tank.hullFrame = 1;
    if (fillLevel)
        fillLevel();
    else
        loadLevel();
    buildTrigTables();
    DXTimer.Enabled = true;
    startFrameClock();
}

namespace {

void setHeldFlag(uint16_t Key, bool held) {
    // The search goes on after a match, so entries sharing a code all follow the key; an entry
    // without a flag is passed over.
    for (const GameKey& key : kGameKeys)
        if (key.code == Key && key.held != nullptr) game.controlFlags.*key.held = held;
}

}  // namespace

void TMainForm::FormKeyDown(uint16_t Key) {
    if (Key == VK_RETURN) game.level.GF = wrapSub(game.level.GF, 1);
    setHeldFlag(Key, true);
}

void TMainForm::FormKeyUp(uint16_t Key) {
    setHeldFlag(Key, false);
}

std::unique_ptr<TMainForm> createMainForm(const std::function<void(TMainForm&)>& fillImageLists,
                                          const std::function<void()>& fillLevel) {
    auto form = std::make_unique<TMainForm>();
    MainForm = form.get();
    // The timer is a member of the form it calls, so the plain pointer holds even when the
    // unique_ptr is moved.
    form->DXTimer.OnTimer = [created = form.get()] { created->DXTimerTimer(); };
    try {
        if (fillImageLists) {
            fillImageLists(*form);
            form->setUpAfterImages(fillLevel);
        } else if (fillLevel) {
            // FormCreate passes no level filler on, so its two steps are run here instead.
            loadImages();
            form->setUpAfterImages(fillLevel);
        } else {
            form->FormCreate();
        }
    } catch (const std::exception& error) {
        // Start-up goes on without ticks: the timer was never enabled.
        Application.ShowException(error.what());
    }
    return form;
}

}  // namespace quarn
