#pragma once
// Test support: every module-level value back at its start value, and a fresh form
// whose image lists can be filled with solid-colour pictures. The rules' tests use
// the form's components and the rules' reset; the shell's tests the whole main form
// and the game's reset.

#include <gtest/gtest.h>

#include <memory>

#include "core/regional_settings.h"
#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "form/main_form_components.h"
#include "level/level_tables.h"
#include "render/rules_state.h"
#include "render/visible_list.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn::testing {

// A picture of one colour, for pixel-exact stretched draws.
inline Picture solidPicture(int32_t width, int32_t height, Pixel colour) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return picture;
}

// Resets the state and makes a new form for each test.
template <typename Form, void (*resetState)() = resetRulesState>
class BasicGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        form_ = std::make_unique<Form>();
        MainForm = form_.get();
    }
    void TearDown() override { MainForm = nullptr; }

    Form& form() { return *form_; }
    BackSurface& surface() { return form_->DXDraw.Surface; }

private:
    std::unique_ptr<Form> form_;
};

class GameFixture : public BasicGameFixture<TMainFormComponents> {};

}  // namespace quarn::testing
