// Quarn: a tank in a city seen from above. The program plays the level and images
// of the game folder it is started in, full screen; --window starts it in a window
// instead (F11 switches while it runs). Given a city file, it plays that city over
// the pictures of the folder it is started in, the bundled game folder.
//
// The desktop entry: the SDL home's window, present, clock, keys and error box,
// SDL's picture decoder and the readout's font (the game's own face, or Windows'
// font), wired to the game.
// The window's icon is the tank that quarn-artgen draws, built in.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/city_file.h"
#include "core/game_error.h"
#include "homes/sdl/readout_font.h"
#include "homes/sdl/sdl_application.h"
#include "homes/sdl/sdl_picture_decoder.h"
#include "quarn_window_icon.h"
#include "shell/form_loop_client.h"
#include "shell/start_up.h"

int main(int argc, char* argv[]) {
    using namespace quarn;
    bool windowed = false;
    std::optional<std::string> cityFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0 && !windowed) {
            windowed = true;
        } else if (argv[i][0] != '-' && !cityFile) {
            cityFile = argv[i];
        } else {
            std::fprintf(stderr, "usage: quarn [--window] [CITY.zip]\n");
            return 2;
        }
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
    GameFolder folder = std::string(".");
    if (cityFile) {
        try {
            folder = openCityFile(*cityFile, std::move(folder));
        } catch (const GameError& refused) {
            // Reported as a folder's error is, in the error box; the game does not start.
            home->showErrorReport(std::string(refused.what()) + ".");
            return 1;
        }
    }
    const auto form = startGame(parts, std::move(folder));
    FormLoopClient game(*form);
    if (!home->run(game, error)) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
