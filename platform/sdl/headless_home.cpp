/*
 * Sets up picture decoding and text for a run without a window; the decoder stays installed even
 * when no font opens.
 */
#include "platform/sdl/headless_home.h"

#include "platform/picture_load.h"
#include "platform/sdl/readout_font.h"
#include "platform/sdl/sdl_picture_decoder.h"

namespace quarn {

std::unique_ptr<TextFont> openHeadlessReadoutFont() {
    installPictureDecoder(decodeBmpWithSdl);
    return openReadoutFontFile(kHeadlessFontPath);
}

}  // namespace quarn
