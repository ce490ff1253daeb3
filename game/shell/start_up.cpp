#include "shell/start_up.h"

#include "core/game_path.h"
#include "core/picture_load.h"
#include "core/regional_settings.h"
#include "form/game_state.h"
#include "shell/application.h"

namespace quarn {

void resetGameState() {
    resetGame();
    // The program's own objects and the decimal separator as at program start; the
    // start-up below makes the form and reads the settings again.
    MainForm = nullptr;
    Application = TApplication{};
    DecimalSeparator = '.';
}

std::unique_ptr<TMainForm> startGame(const HomeParts& home, GameFolder folder,
                                     const std::function<void(TMainForm&)>& fillImageLists,
                                     const std::function<void()>& fillLevel) {
    resetGameState();
    home.readRegionalSettings();
    setGameFolder(std::move(folder));
    installPictureDecoder(home.decodePicture);
    Application.showReport = home.showReport;
    auto form = createMainForm(fillImageLists, fillLevel);
    form->DXDraw.Surface.Canvas().setFont(home.readoutFont);
    form->DXDraw.present = home.present;
    return form;
}

}  // namespace quarn
