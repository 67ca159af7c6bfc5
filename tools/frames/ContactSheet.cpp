/*
 * Builds the sheet in one pass over the chosen frames, holding one decoded frame at a time. The
 * first frame fixes the cell size and with it the size of the sheet; later frames must match it.
 * Each frame is copied into its cell, then its caption lines are drawn in the band below with the
 * font, which the caller must have opened.
 */
#include "tools/frames/ContactSheet.h"

#include <cstdio>

#include "tools/frames/BmpFile.h"
#include "tools/frames/Progress.h"

namespace frames {

namespace {

// The module's text is Windows-1252; the captions are UTF-8.  Its one
// letter beyond ASCII in a readout is the micro sign.
std::string Utf8(const std::string& windows1252) {
    std::string out;
    for (const char c : windows1252) {
        // The cast matters where char is signed: there the byte 0xb5 is negative and would never
        // equal 0xb5.
        if (static_cast<unsigned char>(c) == 0xb5)
            out += "\u00b5";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> CaptionLines(const FrameEntry& entry) {
    // snprintf cuts a text too long for its buffer and still ends it with a zero.
    char time[96], state[128];
    std::snprintf(time, sizeof time, "t = %.1f s, %s", entry.time, entry.mode.c_str());
    std::snprintf(state, sizeof state, "pitch %.1f\u00b0, altitude %s", entry.pitch,
                  Utf8(entry.altitude).c_str());
    return {time, state};
}

bool MakeContactSheet(const std::vector<FrameEntry>& chosen, int columns, const CaptionFont& font,
                      Image& sheet, std::string& problem) {
    if (chosen.empty() || columns < 1) {
        problem = "no frames for the sheet";
        return false;
    }
    const int count = static_cast<int>(chosen.size());
    // With fewer frames than columns the grid shrinks to the frames, leaving no empty columns.
    const int used = count < columns ? count : columns;
    // The row count is rounded up: 7 frames in 3 columns give (7 + 2) / 3 = 3 rows. The frame size
    // stays 0 until the first frame is read.
    SheetLayout layout{0, 0, used, (count + used - 1) / used};
    Progress progress("sheet", chosen.size());
    Image frame;
    for (int i = 0; i < count; ++i) {
        const FrameEntry& entry = chosen[static_cast<size_t>(i)];
        if (!ReadBmp(entry.path, frame, problem)) {
            problem = entry.path + ": " + problem;
            return false;
        }
        if (i == 0) {
            layout.frameWidth = frame.width;
            layout.frameHeight = frame.height;
            sheet = Image(layout.Width(), layout.Height(), SheetLayout::kBackground);
        } else if (frame.width != layout.frameWidth || frame.height != layout.frameHeight) {
            problem = entry.path + ": not the size of the sheet's first frame";
            return false;
        }
        const int left = layout.CellX(i), top = layout.CellY(i);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                sheet.SetPixel(left + x, top + y, frame.Pixel(x, y));

        // The two lines centred in the band, cut at the frame's right edge.
        const int textHeight = 2 * font.LineHeight();
        // Ascent moves from the top of the text to its first baseline. With a line height of 16,
        // the text takes 32 of the band's 40 pixels and starts 4 below the frame.
        int baseline =
            top + frame.height + (SheetLayout::kCaptionHeight - textHeight) / 2 + font.Ascent();
        for (const std::string& line : CaptionLines(entry)) {
            font.Draw(sheet, left + 2, baseline, line, SheetLayout::kCaptionInk,
                      left + frame.width);
            baseline += font.LineHeight();
        }
        progress.Step();
    }
    return true;
}

}  // namespace frames
