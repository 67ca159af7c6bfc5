// What a picture the pilot's guide shows must be, by its name: a still a
// PNG frame of the display's 256x256 (the contact sheet any PNG), an
// animation a 256x256 GIF.
#pragma once

#include <string>

namespace e2e {

// Why the picture whose first bytes are `head` is not what its name says;
// empty when it is.
std::string PictureProblem(const std::string& name, const std::string& head);

}  // namespace e2e
