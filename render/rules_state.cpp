/*
 * Puts the rules' shared values back by calling their reset functions or assigning fresh ones.
 */
#include "render/rules_state.h"

#include "core/regional_settings.h"
#include "form/control_flags.h"
#include "form/frame_clock_state.h"
#include "level/level_tables.h"
#include "render/visible_list.h"
#include "tank/tank_state.h"
#include "trig/trig_tables.h"

namespace quarn {

void resetRulesState() {
    resetLevelTables();
    resetTankState();
    resetVisibleList();
    controlFlags = ControlFlags{};
    frameClock = FrameClock{};
    // Zeros are only the start state; start-up has to build the tables again.
    cosTable.fill(0);
    sinTable.fill(0);
    DecimalSeparator = '.';
}

}  // namespace quarn
