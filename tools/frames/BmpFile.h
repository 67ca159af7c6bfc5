// Reading the frames the stand-in host saves: uncompressed BMPs of 24 or 32
// bits a pixel, top-down or bottom-up.
#pragma once

#include <string>

#include "tools/frames/Image.h"

namespace frames {

// False with a reason in `problem` when the file is not such a frame.
bool ReadBmp(const std::string& path, Image& image, std::string& problem);

}  // namespace frames
