// Quarn: a tank in a city seen from above. The program plays the level and images
// of the game folder it is started in, full screen; its one argument, --window,
// starts it in a window instead (F11 switches while it runs).
//
// The desktop entry: the SDL home's window, present, clock, keys and error box,
// SDL's picture decoder and the readout's font (the game's own face, or Windows'
// font), wired to the game.
// The window's icon is the tank that quarn-artgen draws, built in.

#include <cstdio>
#include <cstring>
#include <string>

#include "homes/sdl/readout_font.h"
#include "homes/sdl/sdl_application.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "quarn_window_icon.h"
#include "shell/form_loop_client.h"
#include "shell/start_up.h"

int main(int argc, char* argv[]) {
    using namespace quarn;
    const bool windowed = argc == 2 && std::strcmp(argv[1], "--window") == 0;
    if (argc > 1 && !windowed) {
        std::fprintf(stderr, "usage: quarn [--window]\n");
        return 2;
    }
    std::string error;
    const auto home = SdlApplication::initialise(TMainForm::Caption, error);
    if (!home) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    home->setIcon({kWindowIconSize, kWindowIconPixels});
    home->setStartsWindowed(windowed);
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
