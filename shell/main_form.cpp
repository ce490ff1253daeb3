#include "shell/main_form.h"

#include <exception>
#include <functional>

#include "form/control_flags.h"
#include "level/asset_catalogue.h"
#include "level/level_tables.h"
#include "level/load_level.h"
#include "platform/checked_math.h"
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
    startFrameClock();
}

void TMainForm::FormKeyDown(uint16_t Key) {
    if (Key == VK_RETURN) GF = wrapSub(GF, 1);
    if (Key == VK_S) controlFlags.keyFire = true;
    if (Key == VK_DOWN) controlFlags.keyDown = true;
    if (Key == VK_UP) controlFlags.keyUp = true;
    if (Key == VK_LEFT) controlFlags.keyLeft = true;
    if (Key == VK_RIGHT) controlFlags.keyRight = true;
    if (Key == VK_D) controlFlags.keyD = true;
    if (Key == VK_A) controlFlags.keyA = true;
}

void TMainForm::FormKeyUp(uint16_t Key) {
    if (Key == VK_S) controlFlags.keyFire = false;
    if (Key == VK_DOWN) controlFlags.keyDown = false;
    if (Key == VK_UP) controlFlags.keyUp = false;
    if (Key == VK_LEFT) controlFlags.keyLeft = false;
    if (Key == VK_RIGHT) controlFlags.keyRight = false;
    if (Key == VK_D) controlFlags.keyD = false;
    if (Key == VK_A) controlFlags.keyA = false;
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
