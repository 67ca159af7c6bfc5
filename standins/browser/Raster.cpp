#include "standins/browser/Raster.h"

#include <math.h>

#include <algorithm>

#include "standins/browser/DisplayFont.h"

namespace {

constexpr double kRasterPi = 3.14159265358979323846;

long long Clamped(double value) {
    if (!(value > -4e18)) return value > 0 ? 4000000000000000000ll : -4000000000000000000ll;
    if (value > 4e18) return 4000000000000000000ll;
    return static_cast<long long>(value);
}

// GDI rounds a point it computes half up.
long long RoundHalfUp(double value) { return Clamped(floor(value + 0.5)); }

int ToInt(long long value) {
    return static_cast<int>(std::min<long long>(std::max<long long>(value, INT32_MIN), INT32_MAX));
}

// Degrees brought into 0 .. 360.
double Turned(double degrees) {
    double turned = fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    return turned;
}

// GDI's octants of a line, counted clockwise on the screen from the one
// going right and a little down; ties of octants 3, 5, 6 and 8 go away
// from the start.
int Octant(long long dx, long long dy) {
    if (dy > 0) {
        if (dx > 0) return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0) return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

bool TieTowardStart(long long dx, long long dy) {
    const int octant = Octant(dx, dy);
    return !(octant == 3 || octant == 5 || octant == 6 || octant == 8);
}

}  // namespace

void RasterSurface::Resize(DWORD width, DWORD height) {
    const auto side = [](DWORD pixels) {
        if (pixels == 0) return 1;
        return static_cast<int>(std::min<DWORD>(pixels, kRasterMaxSide));
    };
    width_ = side(width);
    height_ = side(height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
    textBoxes_.clear();
    texts_.clear();
}

void RasterSurface::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0xff000000u);
    textBoxes_.clear();
    texts_.clear();
}

void RasterSurface::Line(RasterPoint from, RasterPoint to, const RasterPen& pen) {
    if (!pen.visible) return;
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const long long spanX = dx < 0 ? -dx : dx;
    const long long spanY = dy < 0 ? -dy : dy;
    const bool xMajor = spanX >= spanY;
    // One pixel a step along the major axis, the end point's left out.
    const long long steps = xMajor ? spanX : spanY;
    if (steps == 0) return;
    const long long minorSpan = xMajor ? spanY : spanX;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long major0 = xMajor ? from.x : from.y;
    const long long minor0 = xMajor ? from.y : from.x;
    const long long majorSize = xMajor ? width_ : height_;

    // Only the steps whose major coordinate lies on the surface are walked.
    long long first = majorStep > 0 ? -major0 : major0 - (majorSize - 1);
    long long last = majorStep > 0 ? majorSize - 1 - major0 : major0;
    first = std::max<long long>(first, 0);
    last = std::min<long long>(last, steps - 1);
    if (first > last) return;

    // Step k lies floor((2 k minorSpan + steps - tie) / (2 steps)) off the
    // major axis: the pixel nearest to the true line.  Where the line passes
    // exactly between two, GDI takes the one nearer the start in four of
    // the eight octants and the other in the rest (tie 1 and 0).  The first
    // product needs more than 64 bits when both spans are large.
    const unsigned long long tie = TieTowardStart(dx, dy) ? 1 : 0;
    const unsigned long long twiceSteps = 2ull * static_cast<unsigned long long>(steps);
    const unsigned __int128 numerator =
        static_cast<unsigned __int128>(2ull * static_cast<unsigned long long>(first)) *
            static_cast<unsigned long long>(minorSpan) +
        static_cast<unsigned long long>(steps) - tie;
    long long offset = static_cast<long long>(numerator / twiceSteps);
    unsigned long long remainder = static_cast<unsigned long long>(numerator % twiceSteps);
    const unsigned long long twiceMinor = 2ull * static_cast<unsigned long long>(minorSpan);
    for (long long k = first; k <= last; ++k) {
        if (!pen.dashed || k % (kRasterDashOn + kRasterDashOff) < kRasterDashOn) {
            const long long major = major0 + k * majorStep;
            const long long minor = minor0 + offset * minorStep;
            if (xMajor)
                Plot(major, minor, pen.colour);
            else
                Plot(minor, major, pen.colour);
        }
        remainder += twiceMinor;
        if (remainder >= twiceSteps) {
            remainder -= twiceSteps;
            ++offset;
        }
    }
}

// The circle inscribed in the square from (cx - r, cy - r) to (cx + r - 1,
// cy + r - 1), as GDI inscribes a figure in a rectangle without its right
// and bottom edges; of it the pixels whose direction from the square's
// centre lies within the sweep.  The stepping is Alois Zingl's for an
// ellipse in a rectangle, in integers.
void RasterSurface::Circle(long long cx, long long cy, long long radius, double start, double sweep,
                           COLORREF colour) {
    const long long left = cx - radius, top = cy - radius;
    const long long right = cx + radius - 1, bottom = cy + radius - 1;
    if (right < 0 || bottom < 0 || left >= width_ || top >= height_ || right < left) return;
    const bool full = fabs(sweep) >= 360.0;
    const double lowest = sweep >= 0 ? start : start + sweep;
    const double span = fabs(sweep);
    const double middleX = (left + right) / 2.0, middleY = (top + bottom) / 2.0;
    const auto plot = [&](long long x, long long y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        if (!full) {
            const double angle = atan2(middleY - y, x - middleX) * 180.0 / kRasterPi;
            if (Turned(angle - lowest) > span) return;
        }
        Plot(x, y, colour);
    };

    long long x0 = left, x1 = right, y0 = top, y1;
    long long a = right - left, b = bottom - top;
    const long long b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    const long long stepA = 8 * a * a, stepB = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += stepA;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += stepB;
        }
    } while (x0 <= x1);
    while (y0 - y1 <= b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

RasterPoint RasterSurface::AngleArc(RasterPoint from, RasterPoint centre, DWORD radius, float start,
                                    float sweep, const RasterPen& pen) {
    if (isnan(start) || isnan(sweep) || isinf(start) || isinf(sweep)) return from;
    const double r = static_cast<double>(radius);
    const double first = static_cast<double>(start) * kRasterPi / 180.0;
    const double end =
        (static_cast<double>(start) + static_cast<double>(sweep)) * kRasterPi / 180.0;
    const RasterPoint startPoint = {ToInt(RoundHalfUp(centre.x + cos(first) * r)),
                                    ToInt(RoundHalfUp(centre.y - sin(first) * r))};
    const RasterPoint endPoint = {ToInt(RoundHalfUp(centre.x + cos(end) * r)),
                                  ToInt(RoundHalfUp(centre.y - sin(end) * r))};
    Line(from, startPoint, pen);
    if (pen.visible && radius > 0 && radius <= kRasterMaxArcRadius)
        Circle(centre.x, centre.y, radius, start, sweep, pen.colour);
    return endPoint;
}

void RasterSurface::Text(RasterPoint at, const char* text, int length, COLORREF colour) {
    if (length <= 0) return;
    const DisplayFont& font = kDisplayFont;
    const long long left = at.x, top = at.y;
    textBoxes_.push_back(RasterBox{
        left, top, left + static_cast<long long>(length) * font.cellWidth, top + font.cellHeight});
    texts_.append(text, static_cast<size_t>(length));
    texts_ += '\n';
    if (top >= height_ || top + font.cellHeight <= 0) return;
    for (int i = 0; i < length; ++i) {
        const long long cellLeft = left + static_cast<long long>(i) * font.cellWidth;
        if (cellLeft >= width_) break;
        if (cellLeft + font.cellWidth <= 0) continue;
        const int byte = static_cast<unsigned char>(text[i]);
        if (byte < kDisplayFontFirstByte) continue;
        const uint16_t* rows = font.rows + (byte - kDisplayFontFirstByte) * font.cellHeight;
        for (int row = 0; row < font.cellHeight; ++row) {
            const unsigned bits = rows[row];
            if (bits == 0) continue;
            for (int column = 0; column < font.cellWidth; ++column)
                if (bits & (1u << column)) Plot(cellLeft + column, top + row, colour);
        }
    }
}
