#pragma once
// The game's start-up, written once for every home: the desktop, the browser, the
// runs without a window and the tests all start the game here, each with its own
// home's parts.

#include <functional>
#include <memory>
#include <string>

#include "core/game_path.h"
#include "core/home_parts.h"
#include "shell/main_form.h"

namespace quarn {

// The game state (form/game_state.h) fresh, and the application object, the main
// form pointer and the decimal separator as at program start.
void resetGameState();

// Starts the game on a game folder (a host directory or an archive) with a home's parts: resets the
// game state, reads the regional settings, installs the home's picture decoder and error report,
// creates the main form (FormCreate runs; its error is reported and leaves the frame timer
// disabled), and gives the form's canvas the readout font and its display the present. Where
// fillImageLists is given, it fills the image lists in place of the image files; where fillLevel is
// given, it fills the level's values in place of the level file (createMainForm).
std::unique_ptr<TMainForm> startGame(const HomeParts& home, GameFolder folder,
                                     const std::function<void(TMainForm&)>& fillImageLists = {},
                                     const std::function<void()>& fillLevel = {});

}  // namespace quarn
