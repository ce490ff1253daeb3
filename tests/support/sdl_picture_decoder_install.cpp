// These tests load real BMP files, so they use the desktop home's picture decoder.

#include "platform/picture_load.h"
#include "platform/sdl/sdl_picture_decoder.h"

namespace {

[[maybe_unused]] const bool decoderInstalled =
    (quarn::installPictureDecoder(quarn::decodeBmpWithSdl), true);

}  // namespace
