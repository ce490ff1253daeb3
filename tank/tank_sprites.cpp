#include "tank/tank_sprites.h"

#include <cstdint>

#include "form/main_form_components.h"
#include "form/view_centre.h"
#include "tank/tank_state.h"

namespace quarn {

namespace {

constexpr int32_t kTurretImage = 3;

// Stretched to 37 x 51 about its centre at the view centre. The negated heading
// turns the picture counter-clockwise as the heading grows, so heading 0 shows it
// as stored, pointing up the screen.
void drawTankPart(int32_t image, int32_t heading) {
    MainForm->DXDraw.Surface.DrawRotate(kViewCentreX, kViewCentreY, 37, 51,
                                        MainForm->ImageList.Items(image), 0, 0.5, 0.5, -heading,
                                        256);
}

}  // namespace

// Frames 1, 2 and 3 are ImageList items 0, 1 and 2.
void drawHull() {
    if (tank.hullFrame == 1) drawTankPart(0, tank.hullAngle);
    if (tank.hullFrame == 2) drawTankPart(1, tank.hullAngle);
    if (tank.hullFrame == 3) drawTankPart(2, tank.hullAngle);
}

void drawTurret() {
    drawTankPart(kTurretImage, tank.turretAngle);
}

}  // namespace quarn
