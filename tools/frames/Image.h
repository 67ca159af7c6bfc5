// An RGB picture in memory: 8 bits a channel, rows from the top down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frames {

// Keeps the pixels in one flat array, red, green, blue for each, and converts them to and from
// packed colours. The coordinate overloads go through Index to the ones taking a pixel index; x
// and y must lie inside the picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes

    Image() = default;
    Image(int w, int h, uint32_t fill) : width(w), height(h), rgb(Size(w, h) * 3) {
        for (size_t i = 0; i < Size(w, h); ++i) SetPixel(i, fill);
    }

    // Widened before multiplying, so that the product is not computed in int.
    static size_t Size(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h); }
    size_t PixelCount() const { return Size(width, height); }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }

    // Colours as 0xRRGGBB.
    uint32_t Pixel(size_t index) const {
        // Three bytes a pixel: at width 4, (1, 2) is pixel 9 and starts at byte 27.
        const uint8_t* p = &rgb[index * 3];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    uint32_t Pixel(int x, int y) const { return Pixel(Index(x, y)); }
    void SetPixel(size_t index, uint32_t colour) {
        uint8_t* p = &rgb[index * 3];
        p[0] = static_cast<uint8_t>(colour >> 16);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour);
    }
    void SetPixel(int x, int y, uint32_t colour) { SetPixel(Index(x, y), colour); }
};

}  // namespace frames
