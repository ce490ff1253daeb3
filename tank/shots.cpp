#include "tank/shots.h"

#include <cstdint>

#include "core/checked_math.h"
#include "form/control_flags.h"
#include "form/main_form_components.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn {

namespace {

constexpr int32_t kReloadTicks = 10;
constexpr int32_t kShotImage = 4;
// Top-left corner of a new shot's image: two pixels left of and above the view centre.
constexpr int32_t kMuzzleX = 318;
constexpr int32_t kMuzzleY = 238;

void countReloadTick() {
    // Only whether the count exceeds the reload time matters, so it rests there
    // instead of counting on without bound.
    if (shots.fireCooldown <= kReloadTicks) ++shots.fireCooldown;
}

// The cursor moves on unless the next slot is still flying; after slot 10 it always
// moves on to slot 1. A busy slot at the cursor fires nothing this tick.
void fireIfReady() {
    if (!controlFlags.keyFire || shots.fireCooldown <= kReloadTicks) return;
    if (shots.shotCursor == kShotSlots || !shots.shotActive[shots.shotCursor + 1])
        ++shots.shotCursor;
    if (shots.shotCursor > kShotSlots) shots.shotCursor = 1;
    const int32_t slot = shots.shotCursor;
    if (shots.shotActive[slot]) return;
    shots.fireCooldown = 0;
    shots.shotAngle[slot] = tank.turretAngle;
    shots.shotX[slot] = kMuzzleX;
    shots.shotY[slot] = kMuzzleY;
    shots.shotActive[slot] = true;
}

void flyAndDraw(int32_t slot) {
    const int32_t index = 8 * shots.shotAngle[slot];
    shots.shotX[slot] -= truncToInt32(sinTable[index] / 25.0);
    shots.shotY[slot] -= truncToInt32(cosTable[index] / 25.0);
    MainForm->DXDraw.Surface.Draw(shots.shotX[slot], shots.shotY[slot],
                                  MainForm->ImageList.Items(kShotImage), 0);
}

void removeIfOffScreen(int32_t slot) {
    if (shots.shotX[slot] > kSurfaceWidth || shots.shotX[slot] < -5) shots.shotActive[slot] = false;
    if (shots.shotY[slot] > kSurfaceHeight || shots.shotY[slot] < -5)
        shots.shotActive[slot] = false;
}

}  // namespace

void updateShots() {
    countReloadTick();
    fireIfReady();
    for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
        if (shots.shotActive[slot]) flyAndDraw(slot);
        removeIfOffScreen(slot);
    }
}

// Idle slots drift with the world too and may drift without bound, hence the
// wrapping arithmetic.
void shiftShots() {
    const int32_t index = 8 * tank.hullAngle;
    const int32_t shiftX = truncToInt32(sinTable[index] / 200.0 * tank.step);
    const int32_t shiftY = truncToInt32(cosTable[index] / 200.0 * tank.step);
    for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
        shots.shotX[slot] = wrapSub(shots.shotX[slot], shiftX);
        shots.shotY[slot] = wrapSub(shots.shotY[slot], shiftY);
    }
}

}  // namespace quarn
