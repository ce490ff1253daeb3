// These tests load real BMP files, so they use the desktop home's picture decoder.

#include "core/picture_load.h"
#include "homes/sdl/sdl_picture_decoder.h"

namespace {

[[maybe_unused]] const bool decoderInstalled =
    (quarn::installPictureDecoder(quarn::decodeBmpWithSdl), true);

}  // namespace
