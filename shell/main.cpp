// Quarn: a tank in a city seen from above. The program takes no arguments and
// plays the level and images of the game folder it is started in.

#include <cstdio>
#include <string>

#include "platform/picture_load.h"
#include "platform/regional_settings.h"
#include "platform/sdl/readout_font.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "shell/application.h"
#include "shell/form_loop_client.h"
#include "shell/main_form.h"

int main() {
    using namespace quarn;
    readRegionalSettings();
    std::string error;
    const auto home = SdlApplication::initialise(TMainForm::Caption, error);
    if (!home) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    installPictureDecoder(decodeBmpWithSdl);
    Application.showReport = [&home](const std::string& line) { home->showErrorReport(line); };
    const auto font = openReadoutFont();
    const auto form = createMainForm();
    form->DXDraw.Surface.Canvas().setFont(font.get());
    form->DXDraw.present = [&home](const BackSurface& surface) { home->present(surface); };
    FormLoopClient game(*form);
    if (!home->run(game, error)) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
