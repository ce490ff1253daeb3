#pragma once
// The parts of the main form that the game's rules draw with and read: the display
// with its back surface and the seven image lists. The shell's TMainForm adds the
// frame timer and the event handlers.
//
// The image lists hold the pictures start-up loads. The ticks only read them, so
// they stay with the form rather than in the game state (form/game_state.h): a
// restart or a saved lap copies the game state and keeps the pictures as they are.

#include <functional>

#include "form/tank_pictures.h"
#include "core/back_surface.h"
#include "core/image_list.h"

namespace quarn {

struct TDXDraw {
    BackSurface Surface;
    // Shows the finished back surface; filled in by the home the game runs in.
    std::function<void(const BackSurface&)> present;

    void Flip() {
        if (present) present(Surface);
    }
};

class TMainFormComponents {
public:
    // The components with the settings of the form description.
    TMainFormComponents() {
        so.Items(0).TransparentColor = 9609912;
        so.Items(1).TransparentColor = 3307393;
    }

    TDXDraw DXDraw;
    TDXImageList ImageList{kTankImages, true, clWhite};  // hull frames, turret, shot
    TDXImageList uo{187, true, clBlack};                 // upper strips, top and bottom walls
    TDXImageList dach{3, true, clBlack};                 // roofs
    TDXImageList rl{205, true, clBlack};                 // upper strips, left and right walls
    TDXImageList buo{126, true, clBlack};  // ground-floor strips, top and bottom walls
    TDXImageList brl{126, true, clBlack};  // ground-floor strips, left and right walls
    TDXImageList so{2, false, clBlack};    // floor tiles
};

// The one main form, set while it exists.
inline TMainFormComponents* MainForm = nullptr;

}  // namespace quarn
