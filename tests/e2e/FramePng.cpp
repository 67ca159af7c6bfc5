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
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "tools/frames/BmpFile.h"
#include "tools/frames/PngFile.h"

namespace {

using frames::Image;
using frames::ReadBmp;
using frames::WritePng;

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
        const unsigned actual = image.Pixel(x, y);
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
            for (int x = 0; x < image.width; ++x) present.insert(image.Pixel(x, y));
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
