// What the host's input box holds of a typed text, worked out here apart
// from the host core, so that the targets compute their expected answers
// from the box as a pilot meets it and not from the core's own cut:
//   released box: printable ASCII and the space, up to 256 of them; any
//     other character cannot be typed and is skipped;
//   current dialog: the first 127 characters, of any kind.
// The typed text ends at its first NUL.
#pragma once

#include <string>

#include "standins/common/HostCore.h"

namespace fuzz {

std::string BoxHolds(BoxGeneration generation, const char* typed);

}  // namespace fuzz
