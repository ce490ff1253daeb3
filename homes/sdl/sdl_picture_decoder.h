#pragma once
// BMP decoding through SDL's own loader, converted to the surface format.

#include <cstddef>
#include <cstdint>

#include "core/image_list.h"

namespace quarn {

Picture decodeBmpWithSdl(const uint8_t* data, std::size_t size);

}  // namespace quarn
