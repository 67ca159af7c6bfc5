/*
 * Writes the animation in two passes over the frame files, so that only one decoded frame is in
 * memory at a time. The first pass checks that the frames can be read and agree in size, and
 * collects their colours until there are too many for one palette. The second pass reads the files
 * again and writes them, with indices into either the global palette or one made for the frame. A
 * GifWriter holds the open giflib handle and closes it on whichever path leaves the function.
 */
#include "tools/frames/GifAnimation.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "tools/frames/BmpFile.h"
#include "tools/frames/Image.h"
#include "tools/frames/Progress.h"

namespace frames {

namespace {

// Pixels are stored as 8-bit indices, so a palette cannot be larger.
constexpr size_t kMaxColours = 256;

// giflib's colour maps hold a power of two entries.
int MapSizeFor(size_t colours) {
    // Starts at 2, so a single colour still gets a map of two entries; 5 colours get 8, and 256
    // get exactly 256.
    int size = 2;
    while (static_cast<size_t>(size) < colours) size *= 2;
    return size;
}

ColorMapObject* MakeMap(const std::vector<GifColorType>& colours) {
    // The padding entries are black and no pixel refers to them. giflib copies the colours, so the
    // vector may go; the caller frees the returned map with GifFreeMapObject.
    std::vector<GifColorType> padded(colours);
    padded.resize(static_cast<size_t>(MapSizeFor(colours.size())), GifColorType{0, 0, 0});
    return GifMakeMapObject(static_cast<int>(padded.size()), padded.data());
}

GifColorType ToGif(uint32_t colour) {
    return GifColorType{static_cast<GifByteType>(colour >> 16),
                        static_cast<GifByteType>(colour >> 8), static_cast<GifByteType>(colour)};
}

bool ReadFrame(const std::string& path, Image& image, int width, int height, std::string& problem) {
    if (!ReadBmp(path, image, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    // A width of 0 means that no size is known yet, and a frame of whatever size is accepted.
    if (width != 0 && (image.width != width || image.height != height)) {
        problem = path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  ", but the first frame is " + std::to_string(width) + "x" +
                  std::to_string(height) + "; an animation's frames must have one size";
        return false;
    }
    return true;
}

// The colours of all frames, sorted, or nothing when there are more than
// the GIF can hold.  Also checks that every frame can be read.
bool SharedColours(const std::vector<std::string>& framePaths, std::vector<uint32_t>& colours,
                   bool& fits, int& width, int& height, std::string& problem) {
    std::unordered_set<uint32_t> seen;
    fits = true;
    Progress progress("gif, palette", framePaths.size());
    Image image;
    for (const std::string& path : framePaths) {
        if (!ReadFrame(path, image, width, height, problem)) return false;
        // The caller passes 0 for both, so the first frame sets the size that ReadFrame holds the
        // later ones to.
        width = image.width;
        height = image.height;
        // Once a 257th colour turns up the counting stops for good, but the loop over the files
        // goes on, because the remaining frames still have to be checked.
        for (size_t i = 0; fits && i < image.PixelCount(); ++i) {
            seen.insert(image.Pixel(i));
            fits = seen.size() <= kMaxColours;
        }
        progress.Step();
    }
    if (fits) {
        colours.assign(seen.begin(), seen.end());
        // Sorting makes the palette order independent of the hash set's iteration order.
        std::sort(colours.begin(), colours.end());
    }
    return true;
}

// Owns the giflib handle. While it is open, errors are read from the handle itself; `error` takes
// the codes from opening and closing, when there is no handle to ask.
struct GifWriter {
    GifFileType* gif = nullptr;
    int error = 0;

    bool Failed(std::string& problem, const std::string& what) {
        problem = what + ": " + GifErrorString(gif != nullptr ? gif->Error : error);
        return false;
    }
    bool Close() {
        const bool closed = gif == nullptr || EGifCloseFile(gif, &error) == GIF_OK;
        // Cleared so that the destructor does not close the handle a second time after an explicit
        // Close.
        gif = nullptr;
        return closed;
    }
    ~GifWriter() { Close(); }
};

bool PutLoopForEver(GifFileType* gif) {
    static const GifByteType kApplication[] = "NETSCAPE2.0";
    // The repeat count is two bytes, low byte first.
    static const GifByteType kLoops[] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, kLoops) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Has to be called before the image descriptor of the frame it times, since a graphics control
// block applies to the image that follows it.
bool PutDelay(GifFileType* gif, int delay) {
    GraphicsControlBlock control = {};
    // Leaving the old frame standing is enough, as the next one covers the whole screen with
    // opaque pixels.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    // The block packs into four bytes with the delay in two of them, low byte first: 300 becomes
    // 44, 1. That is where the upper limit of 65535 comes from.
    GifByteType bytes[4];
    const size_t length = EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), bytes) == GIF_OK;
}

// The frame's pixels as indices into a palette of exactly its colours, if
// it has no more than a GIF palette holds.
bool OwnColours(const Image& image, std::vector<GifByteType>& indices,
                std::vector<GifColorType>& palette) {
    std::unordered_map<uint32_t, GifByteType> indexOf;
    palette.clear();
    indices.resize(image.PixelCount());
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t colour = image.Pixel(i);
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            // Reached at the 257th colour. Both outputs are then half filled, which does no harm
            // because Quantize sets them anew.
            if (palette.size() == kMaxColours) return false;
            // The new index is the palette's size before the colour is appended, so these two
            // statements must keep their order. Pixels of colours A, B, A get the indices 0, 1, 0.
            found = indexOf.emplace(colour, static_cast<GifByteType>(palette.size())).first;
            palette.push_back(ToGif(colour));
        }
        indices[i] = found->second;
    }
    return true;
}

// The frame's pixels as indices into a palette of its own, from giflib's
// quantizer.
bool Quantize(const Image& image, std::vector<GifByteType>& indices,
              std::vector<GifColorType>& palette) {
    const size_t count = image.PixelCount();
    // giflib's quantizer takes the channels as three separate planes, not interleaved as Image
    // holds them.
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (size_t i = 0; i < count; ++i) {
        red[i] = image.rgb[i * 3];
        green[i] = image.rgb[i * 3 + 1];
        blue[i] = image.rgb[i * 3 + 2];
    }
    // Goes in as the number of colours wanted and comes back as the number made, to which the
    // palette is then cut.
    int size = static_cast<int>(kMaxColours);
    palette.assign(kMaxColours, GifColorType{0, 0, 0});
    indices.resize(count);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height),
                          &size, red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) != GIF_OK)
        return false;
    palette.resize(static_cast<size_t>(size));
    return true;
}

bool WriteFrames(GifWriter& writer, const std::vector<std::string>& framePaths, int delay,
                 const std::vector<uint32_t>& shared, bool useShared, int width, int height,
                 std::string& problem) {
    std::unordered_map<uint32_t, GifByteType> indexOf;
    // An index is the colour's place in `shared`. Write builds the global palette in the same
    // order, and the two must stay in step.
    for (size_t i = 0; i < shared.size(); ++i) indexOf[shared[i]] = static_cast<GifByteType>(i);

    Progress progress("gif, writing", framePaths.size());
    Image image;
    std::vector<GifByteType> indices;
    std::vector<GifColorType> palette;
    for (const std::string& path : framePaths) {
        if (!ReadFrame(path, image, width, height, problem)) return false;
        // Left null, it makes giflib write no local map, and the frame uses the global one.
        ColorMapObject* local = nullptr;
        if (useShared) {
            indices.resize(image.PixelCount());
            // at() relies on the first pass having seen each colour, so the files must not change
            // between the passes.
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = indexOf.at(image.Pixel(i));
        } else if (OwnColours(image, indices, palette)) {
            local = MakeMap(palette);
        } else {
            if (!Quantize(image, indices, palette)) {
                problem = path + ": giflib could not reduce the frame's colours";
                return false;
            }
            local = MakeMap(palette);
        }
        const bool put = PutDelay(writer.gif, delay) &&
                         EGifPutImageDesc(writer.gif, 0, 0, width, height, false, local) == GIF_OK;
        // giflib has made its own copy by now. Freeing before the test of `put` covers the failing
        // path too, and a null map is accepted.
        GifFreeMapObject(local);
        if (!put) return writer.Failed(problem, path);
        for (int y = 0; y < height; ++y)
            if (EGifPutLine(writer.gif, &indices[image.Index(0, y)], width) != GIF_OK)
                return writer.Failed(problem, path);
        progress.Step();
    }
    return true;
}

bool Write(const std::string& outPath, const std::vector<std::string>& framePaths, int delay,
           std::string& problem) {
    if (framePaths.empty()) {
        problem = "no frames to animate";
        return false;
    }
    if (delay < 0 || delay > 65535) {
        problem = "the delay must lie between 0 and 65535 hundredths of a second";
        return false;
    }
    std::vector<uint32_t> shared;
    bool useShared = false;
    int width = 0, height = 0;
    // Must finish before the writing starts, because the global palette and the screen size stand
    // in the header, ahead of the frames.
    if (!SharedColours(framePaths, shared, useShared, width, height, problem)) return false;

    GifWriter writer;
    // Opened here rather than by giflib, which makes the file readable by
    // its owner alone.
    const int file = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (file < 0) {
        problem = outPath + ": cannot create the file";
        return false;
    }
    writer.gif = EGifOpenFileHandle(file, &writer.error);
    if (writer.gif == nullptr) {
        // Without a handle the writer has nothing to close, so the descriptor is released here;
        // after a successful open, closing the handle closes it.
        close(file);
        return writer.Failed(problem, outPath);
    }
    // The delays and the loop need the GIF89a header.
    EGifSetGifVersion(writer.gif, true);

    std::vector<GifColorType> palette;
    for (uint32_t colour : shared) palette.push_back(ToGif(colour));
    // Null when the frames have too many colours together; WriteFrames then gives each frame a
    // local map.
    ColorMapObject* global = useShared ? MakeMap(palette) : nullptr;
    const bool started = EGifPutScreenDesc(writer.gif, width, height, 8, 0, global) == GIF_OK;
    GifFreeMapObject(global);
    // The loop extension belongs after the screen descriptor and before the first frame.
    if (!started || !PutLoopForEver(writer.gif)) return writer.Failed(problem, outPath);

    if (!WriteFrames(writer, framePaths, delay, shared, useShared, width, height, problem))
        return false;
    // Closed here and not left to the destructor, because closing writes the end of the file and
    // can fail, and a destructor could not report that.
    if (!writer.Close()) return writer.Failed(problem, outPath);
    return true;
}

}  // namespace

bool WriteAnimatedGif(const std::string& outPath, const std::vector<std::string>& framePaths,
                      int delay, std::string& problem) {
    if (Write(outPath, framePaths, delay, problem)) return true;
    // Write's GifWriter is gone by now, so the file is already closed when it is removed.
    std::remove(outPath.c_str());
    return false;
}

}  // namespace frames
