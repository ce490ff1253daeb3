// A run without a window on Windows: SDL's picture decoder, as in the game, and the
// readout in GDI's font, the one the game draws it with.

#include "platform/sdl/headless_home.h"

#include "platform/picture_load.h"
#include "platform/sdl/readout_font.h"
#include "platform/sdl/sdl_picture_decoder.h"

namespace quarn {

std::unique_ptr<TextFont> openHeadlessReadoutFont() {
    installPictureDecoder(decodeBmpWithSdl);
    return openReadoutFont();
}

}  // namespace quarn
