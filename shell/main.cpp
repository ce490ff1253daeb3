// Quarn: a tank in a city seen from above. The program takes no arguments and
// plays the level and images of the game folder it is started in.

#include <cstdio>
#include <string>

#include "shell/main_form.h"
#include "shell/platform/regional_settings.h"
#include "shell/platform/sdl/sdl_application.h"
#include "shell/platform/text_font.h"

int main() {
    using namespace quarn;
    readRegionalSettings();
    std::string error;
    const auto platform = SdlApplication::initialise(error);
    if (!platform) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    const auto font = openReadoutFont();
    const auto form = createMainForm();
    form->DXDraw.Surface.Canvas().setFont(font.get());
    if (!platform->run(*form, error)) {
        std::fprintf(stderr, "Quarn: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
