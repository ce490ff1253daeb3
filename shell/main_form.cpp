/*
 * Creates the main form, takes it through start-up and turns key events into held flags.
 * createMainForm sets MainForm and the timer's handler first, then runs FormCreate, or only
 * setUpAfterImages when the caller fills the image lists itself.
 */
#include "shell/main_form.h"

#include <exception>
#include <functional>

#include "core/checked_math.h"
#include "form/control_flags.h"
#include "form/game_keys.h"
#include "level/asset_catalogue.h"
#include "level/level_tables.h"
#include "level/load_level.h"
#include "shell/application.h"
#include "shell/frame_clock.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn {

void TMainForm::FormCreate() {
    loadImages();
    setUpAfterImages();
}

void TMainForm::setUpAfterImages() {
    tank.hullFrame = 1;
    loadLevel();
    buildTrigTables();
    DXTimer.Enabled = true;
    // Started last, so the time spent loading does not count in the first tick's frame time.
    startFrameClock();
}

namespace {

void setHeldFlag(uint16_t Key, bool held) {
    // The loop goes on after a match, so a code listed twice would set both flags.
    for (const GameKey& key : kGameKeys)
        if (key.code == Key && key.held != nullptr) controlFlags.*key.held = held;
}

}  // namespace

void TMainForm::FormKeyDown(uint16_t Key) {
    // A press is not checked against an earlier one, so each Return event passed in lowers GF by
    // 1.
    if (Key == VK_RETURN) GF = wrapSub(GF, 1);
    setHeldFlag(Key, true);
}

void TMainForm::FormKeyUp(uint16_t Key) {
    setHeldFlag(Key, false);
}

std::unique_ptr<TMainForm> createMainForm(const std::function<void(TMainForm&)>& fillImageLists) {
    auto form = std::make_unique<TMainForm>();
    MainForm = form.get();
    form->DXTimer.OnTimer = [created = form.get()] { created->DXTimerTimer(); };
    try {
        if (fillImageLists) {
            fillImageLists(*form);
            form->setUpAfterImages();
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
