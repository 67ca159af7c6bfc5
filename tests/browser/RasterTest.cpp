#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "standins/browser/DisplayFont.h"
#include "standins/browser/Raster.h"

namespace {

constexpr COLORREF kGreen = 0x00ff00;
constexpr COLORREF kYellow = 0x00cdcd;
const RasterPen kSolid = {true, false, kGreen};
const RasterPen kDashed = {true, true, kGreen};

typedef std::set<std::pair<int, int>> Pixels;

Pixels Lit(const RasterSurface& surface) {
    Pixels lit;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != 0) lit.insert({x, y});
    return lit;
}

RasterSurface Surface(DWORD width, DWORD height) {
    RasterSurface surface;
    surface.Resize(width, height);
    return surface;
}

TEST(RasterLine, LeavesOutTheLastPixelAndTakesTheNearestOnTheWay) {
    struct Row {
        RasterPoint from, to;
        Pixels lit;
    };
    const Row rows[] = {
        {{3, 3}, {3, 3}, {}},
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        // Three across and one down: the step down comes at the middle.
        {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        // Exactly between two rows at x = 2: going right (the first octant)
        // GDI stays nearer the start; going back, left and up (the fifth),
        // it takes the pixel away from the start, so both ways light the
        // same pixel there.
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        // Down and to the left, steep (the third octant): away from the start.
        {{2, 0}, {1, 4}, {{2, 0}, {2, 1}, {1, 2}, {1, 3}}},
        // Down and to the right, steep (the second): nearer the start.
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
    };
    for (const Row& row : rows) {
        RasterSurface surface = Surface(8, 8);
        surface.Line(row.from, row.to, kSolid);
        EXPECT_EQ(Lit(surface), row.lit)
            << row.from.x << "," << row.from.y << " to " << row.to.x << "," << row.to.y;
    }
}

TEST(RasterLine, DashesEighteenOnSixOffFromTheFirstPixel) {
    RasterSurface surface = Surface(60, 1);
    surface.Line({0, 0}, {55, 0}, kDashed);
    for (int x = 0; x < 60; ++x) {
        const bool on = x < 55 && x % 24 < 18;
        EXPECT_EQ(surface.Pixel(x, 0) != 0, on) << x;
    }
}

TEST(RasterLine, NullPenDrawsNothing) {
    RasterSurface surface = Surface(8, 8);
    surface.Line({0, 0}, {7, 7}, RasterPen{false, false, kGreen});
    EXPECT_TRUE(Lit(surface).empty());
}

// Lines from and to the far ends of int cross the surface where the true
// line does, and nothing outside it is touched (the sanitizers watch).
TEST(RasterLine, ClipsLinesFromTheEndsOfTheRange) {
    RasterSurface surface = Surface(16, 16);
    surface.Line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kSolid);
    Pixels diagonal;
    for (int i = 0; i < 16; ++i) diagonal.insert({i, i});
    EXPECT_EQ(Lit(surface), diagonal);

    RasterSurface across = Surface(16, 16);
    across.Line({INT_MIN, 7}, {INT_MAX, 7}, kSolid);
    across.Line({3, INT_MAX}, {3, INT_MIN}, kSolid);
    EXPECT_EQ(Lit(across).size(), 31u);

    RasterSurface missed = Surface(16, 16);
    missed.Line({INT_MIN, INT_MIN}, {INT_MIN + 1, INT_MAX}, kSolid);
    missed.Line({-5, -5}, {-1, 20}, kSolid);
    missed.Line({16, 0}, {40, 15}, kSolid);
    EXPECT_TRUE(Lit(missed).empty());
}

TEST(RasterArc, FullCircleIsInscribedInTheSquareAroundTheCentre) {
    RasterSurface surface = Surface(64, 64);
    const RasterPoint end = surface.AngleArc({42, 32}, {32, 32}, 10, 0.0f, 360.0f, kSolid);
    EXPECT_EQ(end.x, 42);
    EXPECT_EQ(end.y, 32);
    const Pixels lit = Lit(surface);
    ASSERT_FALSE(lit.empty());
    // The square from (22, 22) to (41, 41): centre (31.5, 31.5), each of its
    // sides touched, nothing beyond.
    int left = 64, right = -1, top = 64, bottom = -1;
    for (const auto& p : lit) {
        left = std::min(left, p.first), right = std::max(right, p.first);
        top = std::min(top, p.second), bottom = std::max(bottom, p.second);
        const double distance = std::hypot(p.first - 31.5, p.second - 31.5);
        EXPECT_GT(distance, 8.9) << p.first << "," << p.second;
        EXPECT_LT(distance, 10.1) << p.first << "," << p.second;
        // Mirror images across both axes of the square.
        EXPECT_TRUE(lit.count({63 - p.first, p.second}));
        EXPECT_TRUE(lit.count({p.first, 63 - p.second}));
    }
    EXPECT_EQ(left, 22);
    EXPECT_EQ(right, 41);
    EXPECT_EQ(top, 22);
    EXPECT_EQ(bottom, 41);
}

TEST(RasterArc, QuarterSweepsCounterclockwiseAndEndsThere) {
    RasterSurface surface = Surface(64, 64);
    // From the current position (32, 32) a line to the start (42, 32).
    const RasterPoint end = surface.AngleArc({32, 32}, {32, 32}, 10, 0.0f, 90.0f, kSolid);
    EXPECT_EQ(end.x, 32);
    EXPECT_EQ(end.y, 22);
    for (const auto& p : Lit(surface)) {
        // The upper right quarter and the connecting line along y = 32.
        EXPECT_GE(p.first, 31) << p.first << "," << p.second;
        EXPECT_LE(p.second, 32) << p.first << "," << p.second;
    }
    EXPECT_NE(surface.Pixel(32, 32), 0u);  // the connecting line's start
    EXPECT_NE(surface.Pixel(41, 29), 0u);
    EXPECT_EQ(surface.Pixel(22, 29), 0u);
}

TEST(RasterArc, ArcsBeyondTheBoundOrWithoutAnglesAreNotDrawn) {
    RasterSurface surface = Surface(16, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(surface.AngleArc({1, 1}, {8, 8}, 5, nan, 360.0f, kSolid).x, 1);
    // Each from its own start point, so there is no connecting line.
    const int beyond = static_cast<int>(kRasterMaxArcRadius) + 1;
    surface.AngleArc({beyond, 8}, {0, 8}, kRasterMaxArcRadius + 1, 0.0f, 360.0f, kSolid);
    surface.AngleArc({INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}, 0xffffffffu, 0.0f, 360.0f, kSolid);
    const Pixels lit = Lit(surface);
    EXPECT_TRUE(lit.empty()) << lit.size();
}

TEST(RasterText, DrawsCellsOfTheDisplayFontOnATransparentBackground) {
    const DisplayFont& font = kDisplayFont;
    RasterSurface surface = Surface(64, 32);
    surface.Line({0, 3}, {64, 3}, kSolid);
    surface.Text({2, 0}, "TT", 2, kYellow);
    ASSERT_EQ(surface.TextBoxes().size(), 1u);
    const RasterBox box = surface.TextBoxes()[0];
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 2 + 2 * font.cellWidth);
    EXPECT_EQ(box.bottom, font.cellHeight);
    int yellow = 0, green = 0;
    for (const auto& p : Lit(surface)) {
        const COLORREF colour = surface.Pixel(p.first, p.second);
        if (colour == kYellow) {
            ++yellow;
            EXPECT_GE(p.first, box.left);
            EXPECT_LT(p.first, box.right);
            EXPECT_LT(p.second, box.bottom);
        } else if (colour == kGreen) {
            ++green;
        }
    }
    // Both Ts have ink; the line shows between their strokes.
    EXPECT_GT(yellow, 8);
    EXPECT_GT(green, 40);
    // The second T is the first one moved by a cell.
    for (int y = 0; y < font.cellHeight; ++y)
        for (int x = 0; x < font.cellWidth; ++x)
            EXPECT_EQ(surface.Pixel(2 + x, y) == kYellow,
                      surface.Pixel(2 + font.cellWidth + x, y) == kYellow);
}

TEST(RasterText, ClipsAndSkipsWhatIsNotText) {
    RasterSurface surface = Surface(16, 16);
    surface.Text({INT_MAX - 3, INT_MAX - 3}, "WWWW", 4, kYellow);
    surface.Text({INT_MIN, INT_MIN}, "WWWW", 4, kYellow);
    surface.Text({0, 0}, "W", 0, kYellow);
    surface.Text({0, 0}, "W", -5, kYellow);
    surface.Text({0, 0}, "\x01\x1f", 2, kYellow);
    EXPECT_TRUE(Lit(surface).empty());
    surface.Text({-3, -5}, "W", 1, kYellow);
    EXPECT_FALSE(Lit(surface).empty());
    surface.Clear();
    EXPECT_TRUE(Lit(surface).empty());
    EXPECT_TRUE(surface.TextBoxes().empty());
}

TEST(RasterSurface, SidesOfNothingGetAPixelAndLargeOnesAreCut) {
    struct Row {
        DWORD width, height;
        int sideX, sideY;
    };
    const Row rows[] = {
        {0, 0, 1, 1},
        {0, 7, 1, 7},
        {300, 200, 300, 200},
        {65535, 65535, 2048, 2048},
        {0xffffffffu, 3, 2048, 3},
    };
    for (const Row& row : rows) {
        RasterSurface surface = Surface(row.width, row.height);
        EXPECT_EQ(surface.Width(), row.sideX);
        EXPECT_EQ(surface.Height(), row.sideY);
        const uint8_t* rgba = surface.Rgba();
        EXPECT_EQ(rgba[0], 0);
        EXPECT_EQ(rgba[3], 255);
    }
}

TEST(RasterSurface, PixelsAreRedGreenBlueAndOpaque) {
    RasterSurface surface = Surface(2, 1);
    surface.Line({0, 0}, {2, 0}, RasterPen{true, false, 0x00332211});
    const uint8_t* rgba = surface.Rgba();
    const uint8_t expected[8] = {0x11, 0x22, 0x33, 255, 0x11, 0x22, 0x33, 255};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rgba[i], expected[i]) << i;
}

}  // namespace
