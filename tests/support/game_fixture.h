#pragma once
// Test support: every module-level value of the game back at its start value, and
// a fresh main form whose image lists can be filled with solid-colour pictures.

#include <gtest/gtest.h>

#include <memory>

#include "level/level_tables.h"
#include "render/visible_list.h"
#include "shell/application.h"
#include "shell/control_flags.h"
#include "shell/frame_clock.h"
#include "shell/main_form.h"
#include "shell/platform/regional_settings.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn::testing {

inline void resetGameState() {
    resetLevelTables();
    resetTankState();
    resetVisibleList();
    controlFlags = ControlFlags{};
    frameClock = FrameClock{};
    cosTable.fill(0);
    sinTable.fill(0);
    DecimalSeparator = '.';
}

// A picture of one colour, for pixel-exact stretched draws.
inline Picture solidPicture(int32_t width, int32_t height, Pixel colour) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return picture;
}

// Resets the game state and makes a new main form for each test.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        form_ = std::make_unique<TMainForm>();
        MainForm = form_.get();
    }
    void TearDown() override {
        MainForm = nullptr;
        Application = TApplication{};
    }

    TMainForm& form() { return *form_; }
    BackSurface& surface() { return form_->DXDraw.Surface; }

private:
    std::unique_ptr<TMainForm> form_;
};

}  // namespace quarn::testing
