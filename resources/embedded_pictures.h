#pragma once
// The PNG files of the generated pictures, linked into the executable.
#include <cstdint>
#include <span>

#include "resources/picture_id.h"

namespace ol {

std::span<const std::uint8_t> EmbeddedPicture(PictureId id);

}  // namespace ol
