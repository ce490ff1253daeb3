// The readout's face from the glyphs quarn-artgen drew (quarn_readout_face.h).

#include "core/readout_face.h"

#include "core/bitmap_face.h"
#include "quarn_readout_face.h"

namespace quarn {

std::unique_ptr<TextFont> openReadoutFace() {
    return std::make_unique<BitmapFace>(kReadoutFace);
}

}  // namespace quarn
