// Frames as one animated GIF that loops for ever, through giflib.
//
// The display draws in a handful of colours; when all frames together hold
// 256 or fewer, they share one palette of exactly those colours and every
// pixel keeps its colour.  Otherwise each frame gets a palette of its own:
// exactly its colours when they are 256 or fewer, else what giflib's
// quantizer makes of them.
#pragma once

#include <string>
#include <vector>

namespace frames {

// `delay`: hundredths of a second each frame stands, 0 to 65535.  The frames
// must all have the same size.  False with the reason in `problem`; no
// half-written file is left behind.
bool WriteAnimatedGif(const std::string& outPath, const std::vector<std::string>& framePaths,
                      int delay, std::string& problem);

}  // namespace frames
