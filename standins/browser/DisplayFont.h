// The host's fixed-pitch display font as the browser host draws it: one
// bitmap a byte of code page 1252 from 0x20 on, rasterised at build time
// by font/BakeFont.cpp from a Debian font package into the build tree.
#pragma once

#include <stdint.h>

constexpr int kDisplayFontFirstByte = 0x20;
constexpr int kDisplayFontGlyphs = 0x100 - kDisplayFontFirstByte;

struct DisplayFont {
    int cellWidth;   // every character's advance, pixels
    int cellHeight;  // from the top of the cell to its bottom
    int ascent;      // from the top of the cell to the baseline
    // cellHeight rows a glyph, glyph by glyph; bit c of a row is column c
    // from the cell's left.
    const uint16_t* rows;
};

extern const DisplayFont kDisplayFont;
