// A grid of chosen frames on one picture, each with a caption of its time,
// display mode, pitch and altitude underneath.
//
//   +--------------------------------------------+
//   | gap                                        |
//   |    +-------+ gap +-------+ gap +-------+   |
//   |    | frame |     | frame |     | frame |   |
//   |    +-------+     +-------+     +-------+   |
//   |    caption       caption       caption     |
//   | gap                                        |
//   |    +-------+ ...                           |
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/frames/CaptionFont.h"
#include "tools/frames/Image.h"
#include "tools/frames/Manifest.h"

namespace frames {

struct SheetLayout {
    static constexpr int kGap = 8;             // around and between the cells
    static constexpr int kCaptionHeight = 40;  // band under each frame
    static constexpr int kCaptionPixels = 13;  // font size of the captions
    static constexpr uint32_t kBackground = 0x202020;
    static constexpr uint32_t kCaptionInk = 0xe0e0e0;

    int frameWidth, frameHeight, columns, rows;

    int Width() const { return kGap + columns * (frameWidth + kGap); }
    int Height() const { return kGap + rows * (frameHeight + kCaptionHeight + kGap); }
    // Top left corner of cell `i`, counted row by row.
    int CellX(int i) const { return kGap + (i % columns) * (frameWidth + kGap); }
    int CellY(int i) const { return kGap + (i / columns) * (frameHeight + kCaptionHeight + kGap); }
};

// The two caption lines of a frame, UTF-8: "t = 12.0 s, Head Up" and
// "pitch 78.5°, altitude 1.93km".
std::vector<std::string> CaptionLines(const FrameEntry& entry);

// Reads the frames of `chosen` (all of one size) and lays them out in
// `columns` columns.  False with the reason in `problem`.
bool MakeContactSheet(const std::vector<FrameEntry>& chosen, int columns, const CaptionFont& font,
                      Image& sheet, std::string& problem);

}  // namespace frames
