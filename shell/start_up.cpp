/*
 * Clears the global game state, then connects the host's callbacks to it and builds the main form,
 * which the caller owns.
 */
#include "shell/start_up.h"

#include "core/game_path.h"
#include "core/picture_load.h"
#include "render/rules_state.h"
#include "shell/application.h"

namespace quarn {

void resetGameState() {
    resetRulesState();
    MainForm = nullptr;
    Application = TApplication{};
}

std::unique_ptr<TMainForm> startGame(const HomeParts& home, const std::string& folder,
                                     const std::function<void(TMainForm&)>& fillImageLists) {
    // Has to run first: it replaces Application whole, so a showReport set earlier would be lost.
    resetGameState();
    home.readRegionalSettings();
    setGameFolder(folder);
    installPictureDecoder(home.decodePicture);
    Application.showReport = home.showReport;
    auto form = createMainForm(fillImageLists);
    form->DXDraw.Surface.Canvas().setFont(home.readoutFont);
    form->DXDraw.present = home.present;
    return form;
}

}  // namespace quarn
