// The browser host's GDI: a small rasteriser for exactly what the module
// and the host draw on a display (GdiCalls.h, HostHooks.h).  Pixels are
// opaque RGBA bytes, rows top-down, as the page's canvas takes them.
//
//   - lines as LineTo draws them with a cosmetic pen, one pixel wide,
//     solid or dashed, the last pixel left out;
//   - AngleArc: the line to the arc's start and the arc, on the circle
//     GDI inscribes in the square of the radius around the centre;
//   - text in the display font, its cell's top left at the point, on a
//     transparent background.
//
// Coordinates may lie anywhere in the range of int: what falls outside the
// surface is clipped, and nothing is computed that could overflow.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "host/Gdi.h"

// As on the stand-in: a display larger than this draws into its top-left
// part, and the rest is clipped like anything else off the display.
constexpr uint32_t kRasterMaxSide = 2048;
// Arcs of a larger radius are not drawn (the module's rings are at most
// 0.45 of a display side of 65535 pixels); their connecting line is.
constexpr uint32_t kRasterMaxArcRadius = 1u << 20;

// PS_DASH as GDI draws a cosmetic pen: 18 pixels on, 6 off, from the
// line's first pixel.
constexpr int kRasterDashOn = 18;
constexpr int kRasterDashOff = 6;

struct RasterPen {
    bool visible;     // false: the null pen
    bool dashed;      // PS_DASH
    COLORREF colour;  // 0x00BBGGRR
};

struct RasterPoint {
    int x, y;
};

// A rectangle, right and bottom outside it.
struct RasterBox {
    long long left, top, right, bottom;
};

class RasterSurface {
  public:
    // A side of 0 gets one pixel; sides above kRasterMaxSide are cut.
    void Resize(DWORD width, DWORD height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // width * height pixels of 4 bytes: red, green, blue, 255.
    const uint8_t* Rgba() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    // The colour of a pixel on the surface, as 0x00BBGGRR.
    COLORREF Pixel(int x, int y) const { return pixels_[Index(x, y)] & 0xffffff; }

    // All black, and no text drawn.
    void Clear();

    void Line(RasterPoint from, RasterPoint to, const RasterPen& pen);
    // The arc of AngleArc from the start angle through the sweep (degrees,
    // counterclockwise on the screen), after the line from `from` to its
    // start; gives the arc's end, which becomes the current position.
    RasterPoint AngleArc(RasterPoint from, RasterPoint centre, DWORD radius, float start,
                         float sweep, const RasterPen& pen);
    // length bytes of code page 1252 in colour.
    void Text(RasterPoint at, const char* text, int length, COLORREF colour);

    // The cells of every text drawn since the last Clear, unclipped.
    const std::vector<RasterBox>& TextBoxes() const { return textBoxes_; }
    // Those texts' bytes as drawn, one a line: what the display says.
    const std::string& Texts() const { return texts_; }

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    void Plot(long long x, long long y, COLORREF colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = 0xff000000u | colour;
    }
    void Circle(long long cx, long long cy, long long radius, double start, double sweep,
                COLORREF colour);

    int width_ = 1;
    int height_ = 1;
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(1, 0xff000000u);
    std::vector<RasterBox> textBoxes_;
    std::string texts_;
};
