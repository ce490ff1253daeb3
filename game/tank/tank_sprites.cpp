#include "tank/tank_sprites.h"

#include <cstdint>

#include "form/game_state.h"
#include "form/main_form_components.h"
#include "form/tank_pictures.h"
#include "form/view_centre.h"

namespace quarn {

namespace {

// Stretched to 37 x 51 about its centre at the view centre. The negated heading
// turns the picture counter-clockwise as the heading grows, so heading 0 shows it
// as stored, pointing up the screen.
void drawTankPart(int32_t image, int32_t heading) {
    MainForm->DXDraw.Surface.DrawRotate(kViewCentreX, kViewCentreY, 37, 51,
                                        MainForm->ImageList.Items(image), 0, 0.5, 0.5, -heading,
                                        256);
}

}  // namespace

// A hull frame outside 1..3 draws no hull.
void drawHull() {
    const int32_t frame = game.tank.hullFrame;
    if (frame >= 1 && frame <= kHullFrames)
        drawTankPart(hullFrameImage(frame), game.tank.hullAngle);
}

void drawTurret() {
    drawTankPart(kTurretImage, game.tank.turretAngle);
}

}  // namespace quarn
