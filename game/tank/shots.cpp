#include "tank/shots.h"

#include <cstdint>

#include "form/control_flags.h"
#include "form/game_state.h"
#include "form/main_form_components.h"
#include "form/tank_pictures.h"
#include "core/checked_math.h"
#include "trig/trig_tables.h"

namespace quarn {

namespace {

constexpr int32_t kReloadTicks = 10;
// Top-left corner of a new shot's image: two pixels left of and above the view centre.
constexpr int32_t kMuzzleX = 318;
constexpr int32_t kMuzzleY = 238;

void countReloadTick() {
    // Only whether the count exceeds the reload time matters, so it rests there
    // instead of counting on without bound.
    if (game.shots.fireCooldown <= kReloadTicks) ++game.shots.fireCooldown;
}

// The cursor moves on unless the next slot is still flying; after slot 10 it always
// moves on to slot 1. A busy slot at the cursor fires nothing this tick.
void fireIfReady() {
    if (!game.controlFlags.keyFire || game.shots.fireCooldown <= kReloadTicks) return;
    if (game.shots.shotCursor == kShotSlots || !game.shots.shotActive[game.shots.shotCursor + 1])
        ++game.shots.shotCursor;
    if (game.shots.shotCursor > kShotSlots) game.shots.shotCursor = 1;
    const int32_t slot = game.shots.shotCursor;
    if (game.shots.shotActive[slot]) return;
    game.shots.fireCooldown = 0;
    game.shots.shotAngle[slot] = game.tank.turretAngle;
    game.shots.shotX[slot] = kMuzzleX;
    game.shots.shotY[slot] = kMuzzleY;
    game.shots.shotActive[slot] = true;
}

void flyAndDraw(int32_t slot) {
    const int32_t index = 8 * game.shots.shotAngle[slot];
    game.shots.shotX[slot] -= truncToInt32(game.sinTable[index] / 25.0);
    game.shots.shotY[slot] -= truncToInt32(game.cosTable[index] / 25.0);
    MainForm->DXDraw.Surface.Draw(game.shots.shotX[slot], game.shots.shotY[slot],
                                  MainForm->ImageList.Items(kShotImage), 0);
}

void removeIfOffScreen(int32_t slot) {
    if (game.shots.shotX[slot] > kSurfaceWidth || game.shots.shotX[slot] < -5)
        game.shots.shotActive[slot] = false;
    if (game.shots.shotY[slot] > kSurfaceHeight || game.shots.shotY[slot] < -5)
        game.shots.shotActive[slot] = false;
}

}  // namespace

void updateShots() {
    countReloadTick();
    fireIfReady();
    for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
        if (game.shots.shotActive[slot]) flyAndDraw(slot);
        removeIfOffScreen(slot);
    }
}

// Idle slots drift with the world too and may drift without bound, hence the
// wrapping arithmetic.
void shiftShots() {
    const int32_t index = 8 * game.tank.hullAngle;
    const int32_t shiftX = truncToInt32(game.sinTable[index] / 200.0 * game.tank.step);
    const int32_t shiftY = truncToInt32(game.cosTable[index] / 200.0 * game.tank.step);
    for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
        game.shots.shotX[slot] = wrapSub(game.shots.shotX[slot], shiftX);
        game.shots.shotY[slot] = wrapSub(game.shots.shotY[slot], shiftY);
    }
}

}  // namespace quarn
