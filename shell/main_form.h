#pragma once
// The main form and its components: the display with its back surface, the frame
// timer and the seven image lists.

#include <cstdint>
#include <functional>
#include <memory>

#include "shell/frame_timer.h"
#include "shell/platform/back_surface.h"
#include "shell/platform/image_list.h"

namespace quarn {

struct TDXDraw {
    BackSurface Surface;
    // Shows the finished back surface; installed by the program.
    std::function<void(const BackSurface&)> present;

    void Flip() {
        if (present) present(Surface);
    }
};

class TMainForm {
public:
    // The components with the settings of the form description.
    TMainForm() {
        so.Items(0).TransparentColor = 9609912;
        so.Items(1).TransparentColor = 3307393;
    }

    static constexpr const char* Caption = "Quarn";

    TDXDraw DXDraw;
    TDXTimer DXTimer;
    TDXImageList ImageList{5, true, clWhite};  // hull frames, turret, shot
    TDXImageList uo{187, true, clBlack};       // upper strips, top and bottom walls
    TDXImageList dach{3, true, clBlack};       // roofs
    TDXImageList rl{205, true, clBlack};       // upper strips, left and right walls
    TDXImageList buo{126, true, clBlack};      // ground-floor strips, top and bottom walls
    TDXImageList brl{126, true, clBlack};      // ground-floor strips, left and right walls
    TDXImageList so{2, false, clBlack};        // floor tiles

    void DXTimerTimer();
    void FormKeyDown(uint16_t Key);
    void FormKeyUp(uint16_t Key);
    void FormCreate();
};

inline TMainForm* MainForm = nullptr;

// Creates the main form as MainForm and runs FormCreate. An error in FormCreate is
// reported and ends FormCreate there; the form is still created, and as the frame
// timer stays disabled no tick ever runs.
std::unique_ptr<TMainForm> createMainForm();

// Virtual-key codes the key handlers compare with.
inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_A = 65;
inline constexpr uint16_t VK_D = 68;
inline constexpr uint16_t VK_S = 83;

}  // namespace quarn
