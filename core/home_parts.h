#pragma once
// What a home brings to the game's start-up: the things the game cannot make
// itself. Each home (desktop, browser, a run without a window) fills in its own.

#include <functional>
#include <string>

#include "core/back_surface.h"
#include "core/picture_load.h"
#include "core/regional_settings.h"
#include "core/text_font.h"

namespace quarn {

struct HomeParts {
    // Turns the bytes of a BMP file, after the core's header checks, into a picture.
    PictureDecoder decodePicture = nullptr;
    // Reads the user's decimal separator into DecimalSeparator.
    void (*readRegionalSettings)() = quarn::readRegionalSettings;
    // The readout's font, owned by the home for as long as the game runs; without
    // one the readout draws its boxes alone.
    const TextFont* readoutFont = nullptr;
    // Shows one line of the error report: the error's text and a full stop.
    std::function<void(const std::string& line)> showReport;
    // Shows a finished frame; may stay empty where nobody looks.
    std::function<void(const BackSurface&)> present;
};

}  // namespace quarn
