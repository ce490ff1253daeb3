#pragma once
// The main form and its components: the display with its back surface, the frame
// timer and the seven image lists.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/virtual_key_codes.h"
#include "form/main_form_components.h"
#include "shell/frame_timer.h"

namespace quarn {

class TMainForm : public TMainFormComponents {
public:
    static constexpr const char* Caption = "Quarn";

    TDXTimer DXTimer;

    void DXTimerTimer();
    void FormKeyDown(uint16_t Key);
    void FormKeyUp(uint16_t Key);
    void FormCreate();
    // FormCreate's steps after the images: hull frame, level, trig tables, timer, clock.
    // Where fillLevel is given, it fills the level's values in place of the level file.
    void setUpAfterImages(const std::function<void()>& fillLevel = {});
};

// MainForm as the shell knows it: while the game runs, MainForm is always the
// TMainForm that createMainForm made.
inline TMainForm& mainForm() {
    return static_cast<TMainForm&>(*MainForm);
}

// Creates the main form as MainForm and runs FormCreate. An error in FormCreate is
// reported and ends FormCreate there; the form is still created, and as the frame
// timer stays disabled no tick ever runs. Where fillImageLists is given, it fills the
// image lists in place of the image files; where fillLevel is given, it fills the
// ground colour, counts and level tables in place of the level file, raising the
// game's error where the game would stop.
std::unique_ptr<TMainForm> createMainForm(
    const std::function<void(TMainForm&)>& fillImageLists = {},
    const std::function<void()>& fillLevel = {});

}  // namespace quarn
