// Compares the rasteriser's frames with the frames the stand-in saved of
// the same states, drawn by GDI under Wine: every lit pixel of either lies
// within one pixel (a step across or diagonally) of a lit pixel of the same
// colour in the other.  Text is left out, with a pixel's margin around
// every text cell the rasteriser drew: the two fonts' pixels differ, and
// the text itself is compared through the transcripts.
//
//   vantrel_raster_compare FRAMES_DIR [--box released|current] [--size WxH]
//                          [--every N] [--pictures DIR]
//
// FRAMES_DIR holds the stand-in's manifest.txt and BMPs of the built-in
// ascent flown with the same --every and --size; the rasteriser flies it
// here natively, with the page's own code.  --pictures writes every frame
// the rasteriser drew as PNG, and for a frame that differs a map of the
// differences (the rasteriser's lone pixels red, GDI's blue, the rest grey).
// Exit code 0: every frame agrees; 1: a frame differs; 2: frames missing or
// unreadable, or bad arguments.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "standins/browser/Preview.h"
#include "tools/frames/BmpFile.h"
#include "tools/frames/PngFile.h"

namespace {

using frames::Image;

struct Frames {
    std::string dir;
    std::string pictures;
    std::map<std::string, bool> wanted;  // file name without .bmp: compared yet
    int compared = 0;
    int differing = 0;
    int unreadable = 0;
    long litOurs = 0, litTheirs = 0, same = 0;
};

uint32_t Rgb(COLORREF colour) {
    return (colour & 0xff) << 16 | (colour & 0xff00) | (colour >> 16 & 0xff);
}

Image OursAsImage(const RasterSurface& surface) {
    Image image(surface.Width(), surface.Height(), 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) image.SetPixel(x, y, Rgb(surface.Pixel(x, y)));
    return image;
}

// Pixels in or next to a text cell.
std::vector<bool> TextMask(const RasterSurface& surface) {
    std::vector<bool> mask(Image::Size(surface.Width(), surface.Height()), false);
    for (const RasterBox& box : surface.TextBoxes()) {
        const long long left = std::max<long long>(box.left - 1, 0);
        const long long top = std::max<long long>(box.top - 1, 0);
        const long long right = std::min<long long>(box.right + 1, surface.Width());
        const long long bottom = std::min<long long>(box.bottom + 1, surface.Height());
        for (long long y = top; y < bottom; ++y)
            for (long long x = left; x < right; ++x)
                mask[static_cast<size_t>(y) * surface.Width() + static_cast<size_t>(x)] = true;
    }
    return mask;
}

bool NearSameColour(const Image& image, int x, int y, uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            if (image.Pixel(nx, ny) == colour) return true;
        }
    return false;
}

std::string Hex(uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

void Compare(void* context, HDC dc, const char* file) {
    Frames& frames = *static_cast<Frames*>(context);
    auto wanted = frames.wanted.find(file);
    if (wanted == frames.wanted.end()) return;
    wanted->second = true;
    const RasterSurface& surface = BrowserSurface(dc);
    const Image ours = OursAsImage(surface);
    if (!frames.pictures.empty()) frames::WritePng(frames.pictures + "/" + file + ".png", ours);

    Image theirs;
    std::string problem;
    if (!frames::ReadBmp(frames.dir + "/" + file + ".bmp", theirs, problem)) {
        std::cerr << file << ": " << problem << '\n';
        ++frames.unreadable;
        return;
    }
    if (theirs.width != ours.width || theirs.height != ours.height) {
        std::cerr << file << ": GDI's frame is " << theirs.width << "x" << theirs.height
                  << ", the rasteriser's " << ours.width << "x" << ours.height << '\n';
        ++frames.unreadable;
        return;
    }
    ++frames.compared;
    const std::vector<bool> mask = TextMask(surface);
    Image map(ours.width, ours.height, 0);
    long lone[2] = {0, 0};
    std::string first;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const size_t i = ours.Index(x, y);
            if (mask[i]) continue;
            const uint32_t mine = ours.Pixel(i), gdi = theirs.Pixel(i);
            if (mine != 0) ++frames.litOurs;
            if (gdi != 0) ++frames.litTheirs;
            if (mine != 0 && mine == gdi) ++frames.same;
            if (mine != 0 || gdi != 0) map.SetPixel(i, 0x606060);
            if (mine != 0 && !NearSameColour(theirs, x, y, mine)) {
                if (lone[0]++ == 0 && first.empty())
                    first = "the rasteriser's " + Hex(mine) + " at " + std::to_string(x) + "," +
                            std::to_string(y) + " has no match in GDI's frame";
                map.SetPixel(i, 0xff0000);
            }
            if (gdi != 0 && !NearSameColour(ours, x, y, gdi)) {
                if (lone[1]++ == 0 && first.empty())
                    first = "GDI's " + Hex(gdi) + " at " + std::to_string(x) + "," +
                            std::to_string(y) + " has no match in the rasteriser's frame";
                map.SetPixel(i, 0x4060ff);
            }
        }
    if (lone[0] + lone[1] == 0) return;
    ++frames.differing;
    std::cout << file << ": " << lone[0] << " of the rasteriser's lit pixels and " << lone[1]
              << " of GDI's have no match within a pixel; first: " << first << '\n';
    if (!frames.pictures.empty())
        frames::WritePng(frames.pictures + "/" + file + ".differences.png", map);
}

int Usage(const std::string& problem) {
    std::cerr << "vantrel_raster_compare: " << problem
              << "\nusage: vantrel_raster_compare FRAMES_DIR [--box released|current] [--size "
                 "WxH] [--every N] [--pictures DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no frames");
    Frames frames;
    frames.dir = argv[1];
    std::vector<const char*> playArgs;
    long every = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--every" && i + 1 < argc) {
            every = std::atol(argv[++i]);
            if (every < 1) return Usage("--every wants a number from 1");
        } else if (arg == "--pictures" && i + 1 < argc) {
            frames.pictures = argv[++i];
        } else {
            playArgs.push_back(argv[i]);
        }
    }
    PreviewPlay play;
    std::string problem;
    if (!PreviewParseArguments(static_cast<int>(playArgs.size()), playArgs.data(), play.options,
                               &problem))
        return Usage(problem);
    if (play.options.scenario != nullptr || play.options.stateCount > 0)
        return Usage("the frames are of the built-in ascent");

    std::ifstream manifest(frames.dir + "/manifest.txt");
    if (!manifest) return Usage("no " + frames.dir + "/manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        const std::string file = line.substr(0, line.find('\t'));
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0)
            frames.wanted[file.substr(0, file.size() - 4)] = false;
    }
    if (frames.wanted.empty()) return Usage("the manifest names no frames");

    play.frameEvery = every;
    play.frameHook = &Compare;
    play.frameContext = &frames;
    const PreviewPlayed played = PreviewPlayText(play, false);
    if (played.exitCode != 0) {
        std::cerr << "the ascent did not play: " << played.problem << '\n';
        return 2;
    }
    int missing = 0;
    for (const auto& frame : frames.wanted)
        if (!frame.second) {
            std::cerr << frame.first << ": the rasteriser drew no such frame (--every?)\n";
            ++missing;
        }
    std::cout << frames.compared << " frames compared, " << frames.differing << " differ; "
              << frames.litOurs << " lit pixels of the rasteriser's and " << frames.litTheirs
              << " of GDI's outside the text, " << frames.same << " the same pixel\n";
    if (missing > 0 || frames.unreadable > 0 || frames.compared == 0) return 2;
    return frames.differing > 0 ? 1 : 0;
}
