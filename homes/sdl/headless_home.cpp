/*
 * Opens a readout font once, keeps it, and lends it with SDL's BMP decoder to runs without a
 * window.
 */
#include "homes/sdl/headless_home.h"

#include "homes/sdl/sdl_picture_decoder.h"

namespace quarn {

HeadlessHome::HeadlessHome() : font_(openHeadlessFont()) {}

HeadlessHome::~HeadlessHome() = default;

HomeParts HeadlessHome::parts() const {
    HomeParts parts;
    parts.decodePicture = decodeBmpWithSdl;
    parts.readoutFont = font_.get();
    return parts;
}

}  // namespace quarn
