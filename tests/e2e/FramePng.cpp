// Converts a frame that the stand-in host saved (a BMP of 24 or 32 bits a
// pixel) to PNG, and optionally checks the colours of given pixels.
//
//   vantrel_frame_png [--scale N] [--colours RRGGBB,...] FRAME.bmp OUT.png
//                     [X,Y=RRGGBB ...]
//
// --scale writes every pixel as an N x N block, for looking at single
// pixels; the checks always read the frame's own pixels.  --colours checks
// that the frame holds exactly these colours, each at least once.
// Exit code 0: written and every pixel as given; 1: a pixel differs;
// 2: the frame cannot be read or the PNG cannot be written.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top-down rows
};

uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

bool ReadBmp(const std::string& path, Image& image, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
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
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    if (offset + stride * static_cast<size_t>(image.height) > bytes.size()) {
        problem = "the frame is cut short";
        return false;
    }
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        const int row = topDown ? y : image.height - 1 - y;
        const uint8_t* in = &bytes[offset + stride * static_cast<size_t>(row)];
        uint8_t* out = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x, in += bytesPerPixel, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return true;
}

Image Scaled(const Image& image, int scale) {
    Image big;
    big.width = image.width * scale;
    big.height = image.height * scale;
    big.rgb.resize(static_cast<size_t>(big.width) * big.height * 3);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            for (int c = 0; c < 3; ++c)
                big.rgb[(static_cast<size_t>(y) * big.width + x) * 3 + c] =
                    image.rgb[(static_cast<size_t>(y / scale) * image.width + x / scale) * 3 + c];
    return big;
}

bool WritePng(const std::string& path, const Image& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y)
            png_write_row(png, &image.rgb[static_cast<size_t>(y) * image.width * 3]);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

// "X,Y=RRGGBB"
bool ParseProbe(const std::string& text, int& x, int& y, unsigned& colour) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%d,%d=%6x%c", &x, &y, &colour, &tail) == 3 &&
           text.size() == text.find('=') + 7;
}

std::string Hex(unsigned colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

bool ParseColours(const std::string& list, std::set<unsigned>& colours) {
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        unsigned colour = 0;
        char tail = 0;
        if (item.size() != 6 || std::sscanf(item.c_str(), "%6x%c", &colour, &tail) != 1)
            return false;
        colours.insert(colour);
    }
    return !colours.empty();
}

unsigned PixelAt(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    std::set<unsigned> expectedColours;
    int first = 1;
    bool usage = false;
    while (first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-') {
        const std::string option = argv[first];
        if (option == "--scale")
            scale = std::atoi(argv[first + 1]);
        else if (option != "--colours" || !ParseColours(argv[first + 1], expectedColours))
            usage = true;
        first += 2;
    }
    if (usage || argc < first + 2 || scale < 1 || scale > 16) {
        std::cerr << "usage: vantrel_frame_png [--scale N] [--colours RRGGBB,...] FRAME.bmp "
                     "OUT.png [X,Y=RRGGBB ...]\n";
        return 2;
    }
    const char* framePath = argv[first];
    const char* pngPath = argv[first + 1];
    Image image;
    std::string problem;
    if (!ReadBmp(framePath, image, problem)) {
        std::cerr << framePath << ": " << problem << '\n';
        return 2;
    }
    if (!WritePng(pngPath, scale == 1 ? image : Scaled(image, scale))) {
        std::cerr << pngPath << ": cannot write the PNG\n";
        return 2;
    }
    int result = 0;
    for (int i = first + 2; i < argc; ++i) {
        int x = 0, y = 0;
        unsigned expected = 0;
        if (!ParseProbe(argv[i], x, y, expected)) {
            std::cerr << "not a pixel check: " << argv[i] << '\n';
            return 2;
        }
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
            std::cerr << argv[i] << ": outside the frame\n";
            result = 1;
            continue;
        }
        const unsigned actual = PixelAt(image, x, y);
        if (actual != expected) {
            char line[96];
            std::snprintf(line, sizeof line, "%s: pixel (%d,%d) is %06x, not %06x", framePath, x, y,
                          actual, expected);
            std::cerr << line << '\n';
            result = 1;
        }
    }
    if (!expectedColours.empty()) {
        std::set<unsigned> present;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) present.insert(PixelAt(image, x, y));
        if (present != expectedColours) {
            std::cerr << framePath << ": colours";
            for (unsigned colour : present) std::cerr << ' ' << Hex(colour);
            std::cerr << ", not";
            for (unsigned colour : expectedColours) std::cerr << ' ' << Hex(colour);
            std::cerr << '\n';
            result = 1;
        }
    }
    return result;
}
