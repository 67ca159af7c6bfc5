// Writing a picture as an 8-bit RGB PNG through libpng.
#pragma once

#include <string>

#include "tools/frames/Image.h"

namespace frames {

bool WritePng(const std::string& path, const Image& image);

}  // namespace frames
