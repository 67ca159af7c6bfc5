#include <gtest/gtest.h>

#include <cmath>

#include "display/Constants.h"
#include "display/DrawMarker.h"
#include "tests/unit/ExactHeadBearing.h"
#include "tests/unit/ExpectedCalls.h"
#include "tests/unit/TestDisplay.h"

namespace {

using expected::Join;
using expected::Lines;
using expected::MarkerStrokes;

// The host's radians for 75, 30 and 10 degrees.
constexpr double kPitch75 = 1.3089969389957472;
constexpr double kHeading30 = 0.5235987755982988;
constexpr double kTenDegrees = 0.17453292519943295;
constexpr double kFullHalfPi = 1.5707963267948966;
const double kJustAboveThreshold = std::nextafter(kThirdPi, 2.0);
const double kNaN = std::nan("");
const double kInfinity = HUGE_VAL;

const Lines kNothingDrawn = {};

struct MarkerCase {
    const char* name;
    DWORD w, h;
    DisplayMode mode;
    double pitch, heading, headBearing;
    Lines strokes;
};
void PrintTo(const MarkerCase& row, std::ostream* os) { *os << row.name; }

class DrawMarkerTable : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(DrawMarkerTable, DrawsTheExpectedCalls) {
    const MarkerCase& row = GetParam();
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    ASSERT_TRUE(exact::ScriptHeadBearing(focus, row.headBearing));
    ASSERT_TRUE(exact::SameBearing(ComputeHeadBearing(), row.headBearing));
    focus.pitch = row.pitch;
    focus.heading = row.heading;
    focus.focusHeading = 2.0;  // the rose's heading query must not steer the marker

    const DisplayView view = testdisplay::StepView(row.w, row.h, row.mode, 0.25);
    HDC dc = recording::NewDeviceContext();
    DrawMarker(dc, view);

    const Lines calls = Join({{"SelectObject(pen2)", "oapiGetFocusObject()"},
                              expected::HeadBearingQueries(),
                              {"oapiGetPitch(focus)", "oapiGetHeading(focus)"},
                              row.strokes});
    EXPECT_EQ(recording::Calls(), calls);
    EXPECT_EQ(recording::SelectedPen(dc), view.penMarker);

    // Turning the angles for the mode is local to the call: the next redraw
    // draws the same.
    recording::ClearCalls();
    DrawMarker(dc, view);
    EXPECT_EQ(recording::Calls(), calls);
}

INSTANTIATE_TEST_SUITE_P(
    Attitudes, DrawMarkerTable,
    ::testing::Values(
        MarkerCase{"north_up", 256, 256, DisplayMode::NorthUp, kPitch75, kHeading30, kTenDegrees,
                   MarkerStrokes({99, 78}, {84, 80}, {113, 75}, {96, 63})},
        // The stem always points straight up; the anchor turns by -hb.
        MarkerCase{"head_up", 256, 256, DisplayMode::HeadUp, kPitch75, kHeading30, kTenDegrees,
                   MarkerStrokes({108, 73}, {93, 73}, {123, 73}, {108, 58})},
        // The anchor always lies straight above the centre; the stem turns
        // by -heading.
        MarkerCase{"heading_up", 256, 256, DisplayMode::HeadingUp, kPitch75, kHeading30,
                   kTenDegrees, MarkerStrokes({128, 70}, {113, 64}, {142, 75}, {133, 55})},
        // Head north: an upside-down T centred on the anchor.
        MarkerCase{"north_up_head_north", 256, 256, DisplayMode::NorthUp, kPitch75, kHeading30, 0.0,
                   MarkerStrokes({99, 78}, {84, 78}, {114, 78}, {99, 63})},
        MarkerCase{"pitch_at_threshold", 256, 256, DisplayMode::NorthUp, kThirdPi, kHeading30,
                   kTenDegrees, kNothingDrawn},
        MarkerCase{"pitch_level", 256, 256, DisplayMode::HeadUp, 0.0, kHeading30, kTenDegrees,
                   kNothingDrawn},
        // About 0.45 W = 115.2 from the centre, on the outer ring.
        MarkerCase{"pitch_just_above_threshold", 256, 256, DisplayMode::NorthUp,
                   kJustAboveThreshold, kHeading30, kTenDegrees,
                   MarkerStrokes({70, 28}, {55, 30}, {84, 25}, {67, 13})},
        MarkerCase{"pitch_ninety", 256, 256, DisplayMode::NorthUp, kHalfPi, kHeading30, kTenDegrees,
                   MarkerStrokes({128, 128}, {113, 130}, {142, 125}, {125, 113})},
        // Slightly beyond the constant: a tiny negative distance that still
        // truncates to the centre at this heading.
        MarkerCase{"pitch_full_precision_half_pi", 256, 256, DisplayMode::NorthUp, kFullHalfPi,
                   kHeading30, kTenDegrees,
                   MarkerStrokes({128, 128}, {113, 130}, {142, 125}, {125, 113})},
        // The scale follows the width while the rings follow the height:
        // the mark starts above the top edge, and y = -34.99.. truncates
        // toward zero.
        MarkerCase{"wide_display_above_top_edge", 300, 200, DisplayMode::NorthUp,
                   kJustAboveThreshold, 0.0, 0.0,
                   MarkerStrokes({150, -34}, {135, -34}, {165, -34}, {150, -49})},
        // Odd sizes: the centre is W / 2 and H / 2 halved as integers, 128
        // and 127 on 257 x 255.  Worked by hand for north_up: rho = 15 *
        // 0.015 * 257 = 57.825; the anchor is (128 - 0.5 * 57.825, 127 -
        // 0.866 * 57.825) = (99.09, 76.92), so (99, 76), where a centre of
        // 127.5 would give y = 77.42 and so 77; the strokes end 2.60 and
        // 14.77 away (sin and cos of 10 degrees, times 15).
        MarkerCase{"north_up_odd_width_and_height", 257, 255, DisplayMode::NorthUp, kPitch75,
                   kHeading30, kTenDegrees, MarkerStrokes({99, 76}, {84, 78}, {113, 73}, {96, 61})},
        // Heading west, drawn to the right: x = 128 + 57.825 = 185.83, so
        // 185, where a centre of 128.5 would give 186.
        MarkerCase{"north_up_heading_west_odd_width", 257, 255, DisplayMode::NorthUp, kPitch75,
                   4.712388980384685, kTenDegrees,
                   MarkerStrokes({185, 127}, {170, 129}, {199, 124}, {182, 112})},
        MarkerCase{"head_up_odd_width_and_height", 257, 255, DisplayMode::HeadUp, kPitch75,
                   kHeading30, kTenDegrees,
                   MarkerStrokes({108, 72}, {93, 72}, {123, 72}, {108, 57})},
        // The anchor straight above a centre of (127, 128): y = 128 - 57.375 =
        // 70.63, so 70, where a centre of 128.5 would give 71.
        MarkerCase{"heading_up_odd_width", 255, 257, DisplayMode::HeadingUp, kPitch75, kHeading30,
                   kTenDegrees, MarkerStrokes({127, 70}, {112, 64}, {141, 75}, {132, 55})},
        // x = 150 - sin(20 degrees) * 67.725 = 126.84, so 126, where a
        // centre of 150.5 would give 127.
        MarkerCase{"head_up_odd_wide_display", 301, 199, DisplayMode::HeadUp, kPitch75, kHeading30,
                   kTenDegrees, MarkerStrokes({126, 35}, {111, 35}, {141, 35}, {126, 20})},
        // The angle a turned mode brings to the top is x - x, which is NaN
        // for a NaN or infinite x: the whole mark then goes to ToPixel(NaN),
        // 0.  A plain 0 there would draw an upright T around (0, 0) ...
        MarkerCase{"head_up_head_bearing_nan", 256, 256, DisplayMode::HeadUp, kPitch75, kHeading30,
                   kNaN, MarkerStrokes({0, 0}, {0, 0}, {0, 0}, {0, 0})},
        // ... or an anchor straight above the centre at (128, 70).
        MarkerCase{"heading_up_heading_infinite", 256, 256, DisplayMode::HeadingUp, kPitch75,
                   kInfinity, kTenDegrees, MarkerStrokes({0, 0}, {0, 0}, {0, 0}, {0, 0})}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

}  // namespace
