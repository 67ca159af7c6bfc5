// What a frame must show, given on the command line: single pixels
// ("X,Y=RRGGBB") and the whole set of colours it holds ("RRGGBB,...").
// The tests use them to see that GDI really drew a frame.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/frames/Image.h"

namespace frames {

struct PixelProbe {
    int x = 0;
    int y = 0;
    uint32_t colour = 0;  // 0xRRGGBB
};

// "X,Y=RRGGBB", six hex digits; false for anything else.
bool ParsePixelProbe(const std::string& text, PixelProbe& probe);
// "RRGGBB,RRGGBB,...": at least one colour, each six hex digits.
bool ParseColourList(const std::string& text, std::set<uint32_t>& colours);

// One line for each probe the image does not match ("pixel (3,4) is
// 00ff00, not ffffff", "(300,4) lies outside the 256x256 frame") and one if
// its colours are not exactly `colours` (skipped when that is empty).
std::vector<std::string> PixelProblems(const Image& image, const std::vector<PixelProbe>& probes,
                                       const std::set<uint32_t>& colours);

// Every pixel as a scale x scale block, for looking at single pixels.
Image Scaled(const Image& image, int scale);

}  // namespace frames
