/*
 * Reads an uncompressed 24- or 32-bit BMP into an image of three bytes a pixel, red first and top
 * row first. The whole file is loaded, its header fields are decoded and checked, and only then
 * are the rows copied. A refusal returns false and puts the reason in problem.
 */
#include "tools/frames/BmpFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace frames {

namespace {

// Reads from the last byte down, so 36 00 00 00 gives 0x36. The caller makes sure that the bytes
// exist.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

}  // namespace

bool ReadBmp(const std::string& path, Image& image, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "cannot open the frame";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The 14-byte file header and 40-byte info header make 54, which covers every field read
    // below.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        problem = "not a BMP file";
        return false;
    }
    const uint32_t offset = Little(bytes, 10, 4);
    const int32_t width = static_cast<int32_t>(Little(bytes, 18, 4));
    const int32_t height = static_cast<int32_t>(Little(bytes, 22, 4));
    const uint32_t bits = Little(bytes, 28, 2);
    const uint32_t compression = Little(bytes, 30, 4);
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height == 0 ||
        width > 65535 || height > 65535 || height < -65535) {
        problem = "only uncompressed 24- and 32-bit frames are read";
        return false;
    }
    const bool topDown = height < 0;
    image.width = width;
    image.height = topDown ? -height : height;
    const size_t bytesPerPixel = bits / 8;
    // Rows are padded to four bytes: 3 pixels of 24 bits take 9, stored as 12.
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    if (offset + stride * static_cast<size_t>(image.height) > bytes.size()) {
        problem = "the frame is cut short";
        return false;
    }
    image.rgb.resize(image.PixelCount() * 3);
    for (int y = 0; y < image.height; ++y) {
        // A positive height means the bottom row is stored first: with 4 rows, y 0 reads row 3.
        const int row = topDown ? y : image.height - 1 - y;
        const uint8_t* in = &bytes[offset + stride * static_cast<size_t>(row)];
        uint8_t* out = &image.rgb[image.Index(0, y) * 3];
        for (int x = 0; x < image.width; ++x, in += bytesPerPixel, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return true;
}

}  // namespace frames
