// Quarn: a tank in a city seen from above. The program takes no arguments and
// plays the level and images of the game folder it is started in.
//
// The desktop entry: the SDL home's window, present, clock, keys and error box,
// SDL's picture decoder and the readout font fontconfig finds, wired to the game.

#include <cstdio>
#include <string>

#include "homes/sdl/readout_font.h"
#include "homes/sdl/sdl_application.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "shell/form_loop_client.h"
#include "shell/start_up.h"

int main() {
    using namespace quarn;
    std::string error;
    const auto home = SdlApplication::initialise(TMainForm::Caption, error);
    if (!home) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    const auto font = openReadoutFont();
    HomeParts parts;
    parts.decodePicture = decodeBmpWithSdl;
    parts.readoutFont = font.get();
    parts.showReport = [&home](const std::string& line) { home->showErrorReport(line); };
    parts.present = [&home](const BackSurface& surface) { home->present(surface); };
    const auto form = startGame(parts, ".");
    FormLoopClient game(*form);
    if (!home->run(game, error)) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
