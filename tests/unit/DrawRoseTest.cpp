/*
 * Pins the compass rose call by call: the whole recording of one DrawRose is compared, in order,
 * with a list written out by hand. Each table row scripts the focus vessel's orientation, builds a
 * view for a size, mode and target, and draws once into a fresh device context. The expected lists
 * are joined in drawing order: rings with their labels, then the orientation queries, then the
 * letters and the target line. The recording and the focus state are shared by all tests, so each
 * row resets them first and sets the orientation before it draws.
 */
#include <gtest/gtest.h>

#include "display/DrawRose.h"
#include "tests/unit/ExactHeadBearing.h"
#include "tests/unit/ExpectedCalls.h"
#include "tests/unit/TestDisplay.h"

namespace {

using expected::Join;
using expected::Lines;

// Heading and target of the north-east row are this same double, so they cancel exactly and the
// line ends at x 128. A residue that left x a hair under 128 would be truncated to 127.
constexpr double kQuarterPi = 0.7853981633974483;    // full precision
// Serves as both head bearing and target in the last row. The scripted bearing has to match it to
// the last bit for the line to end at x 128.
constexpr double kTenDegrees = 0.17453292519943295;  // as the host gives it
// About 1.6e-15 short of pi / 2, so its cosine is about 1.6e-15 too. Times the radius 115.2 that
// is 1.9e-13, enough to bring y just under 128 and have it truncated to 127.
constexpr double kEastEntry = 1.570796326794895;     // what an entry of 90 becomes

// Both orientation queries, made in every mode.
Lines OrientationQueries() {
    // The heading query comes first, then the six of the head bearing. North-up rows expect all
    // seven as well, though neither angle turns their letters.
    return Join({{"oapiGetFocusHeading()"}, expected::HeadBearingQueries()});
}

// One display with the orientation it is drawn under and the calls it must produce. All angles are
// in radians.
struct RoseCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The outer radius is 0.45 of the smaller side and the inner rings are two thirds and one
    // third of it. For 300 x 200 that gives 90, 60 and 30 around (150, 100).
    DWORD w, h;
    // Decides which angle turns the plot: none in NorthUp, headBearing in HeadUp, focusHeading in
    // HeadingUp. It also sets the letter order, N S E W in NorthUp and N E S W in the turned
    // modes.
    DisplayMode mode;
    double focusHeading;
    // Has to be a value that ScriptHeadBearing can reach exactly. A NaN would fail the equality
    // check in the test body, since it does not equal itself.
    double headBearing;
    // East lies to the left of north on this rose: a target of 90 degrees ends at x = 128 - 115.2
    // = 12.8, drawn as 12.
    double targetBearing;
    Lines calls;
};

class DrawRoseTable : public ::testing::TestWithParam<RoseCase> {};

TEST_P(DrawRoseTable, DrawsTheExpectedCalls) {
    const RoseCase& row = GetParam();
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    // Stops the row if the bearing cannot be hit, because the pixel mismatches that followed would
    // say nothing about the drawing.
    ASSERT_TRUE(exact::ScriptHeadBearing(focus, row.headBearing));
    // The script only tried its inputs on HeadBearingFrom. This confirms that the same double
    // comes back through the host queries DrawRose depends on.
    ASSERT_EQ(ComputeHeadBearing(), row.headBearing);
    // Independent of the scripted bearing, which touches only the rotation, obliquity and position
    // fields. Rows can therefore give the two angles different values and show which one a mode
    // follows.
    focus.focusHeading = row.focusHeading;
    focus.heading = 2.0;  // the marker's heading query must not steer the rose

    const DisplayView view = testdisplay::StepView(row.w, row.h, row.mode, row.targetBearing);
    HDC dc = recording::NewDeviceContext();
    DrawRose(dc, view);

    // A missing, extra or swapped call fails the row, as does a coordinate that is one pixel off.
    EXPECT_EQ(recording::Calls(), row.calls);
    // The target line is drawn last and its pen stays selected; the earlier pen is not put back.
    EXPECT_EQ(recording::SelectedPen(dc), view.penTarget);
}

// Coordinates are truncated toward zero, not rounded. In the turned modes the letters of a 256
// display sit on a circle of 115.2 + 9 = 124.2 around (123, 119). At 45 degrees the offset is
// 87.8, so N falls at (210.8, 31.2) and is drawn at (210, 31); with no turn its y of -5.2 becomes
// -5.
INSTANTIATE_TEST_SUITE_P(
    Displays, DrawRoseTable,
    ::testing::Values(RoseCase{"north_up_256", 256, 256, DisplayMode::NorthUp, 0.0, 0.0, 0.0,
                               Join({expected::Frame256(),
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(123,-5,"N",1))",
                                         R"(TextOutA(123,243,"S",1))",
                                         R"(TextOutA(2,119,"E",1))",
                                         R"(TextOutA(248,119,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(128,128)",
                                         "LineTo(128,12)",
                                     }})},
                      // The smaller side sets the rings; the letters keep to the centre.
                      RoseCase{"north_up_300x200", 300, 200, DisplayMode::NorthUp, 0.0, 0.0, 0.0,
                               Join({{
                                         "SelectObject(pen1)",
                                         "MoveToEx(240,100)",
                                         "AngleArc(150,100,90,0,360)",
                                         "MoveToEx(210,100)",
                                         "AngleArc(150,100,60,0,360)",
                                         "MoveToEx(180,100)",
                                         "AngleArc(150,100,30,0,360)",
                                         R"(TextOutA(223,26,"60\xb0",3))",
                                         R"(TextOutA(202,47,"70\xb0",3))",
                                         R"(TextOutA(181,68,"80\xb0",3))",
                                     },
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(145,-8,"N",1))",
                                         R"(TextOutA(145,190,"S",1))",
                                         R"(TextOutA(50,91,"E",1))",
                                         R"(TextOutA(245,91,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(150,100)",
                                         "LineTo(150,10)",
                                     }})},
                      // Halving drops the odd pixel; R = 114.75.
                      RoseCase{"north_up_255", 255, 255, DisplayMode::NorthUp, 0.0, 0.0, 0.0,
                               Join({{
                                         "SelectObject(pen1)",
                                         "MoveToEx(241,127)",
                                         "AngleArc(127,127,114,0,360)",
                                         "MoveToEx(203,127)",
                                         "AngleArc(127,127,76,0,360)",
                                         "MoveToEx(165,127)",
                                         "AngleArc(127,127,38,0,360)",
                                         R"(TextOutA(218,35,"60\xb0",3))",
                                         R"(TextOutA(191,62,"70\xb0",3))",
                                         R"(TextOutA(164,89,"80\xb0",3))",
                                     },
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(122,-5,"N",1))",
                                         R"(TextOutA(122,241,"S",1))",
                                         R"(TextOutA(2,118,"E",1))",
                                         R"(TextOutA(246,118,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(127,127)",
                                         "LineTo(127,12)",
                                     }})},
                      // R = 112.5: the inner rings come from the double R (75 and 37),
                      // not from the outer ring's 112 (which would give 74).
                      RoseCase{"north_up_250", 250, 250, DisplayMode::NorthUp, 0.0, 0.0, 0.0,
                               Join({{
                                         "SelectObject(pen1)",
                                         "MoveToEx(237,125)",
                                         "AngleArc(125,125,112,0,360)",
                                         "MoveToEx(200,125)",
                                         "AngleArc(125,125,75,0,360)",
                                         "MoveToEx(162,125)",
                                         "AngleArc(125,125,37,0,360)",
                                         R"(TextOutA(214,35,"60\xb0",3))",
                                         R"(TextOutA(188,61,"70\xb0",3))",
                                         R"(TextOutA(161,88,"80\xb0",3))",
                                     },
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(120,-5,"N",1))",
                                         R"(TextOutA(120,237,"S",1))",
                                         R"(TextOutA(2,116,"E",1))",
                                         R"(TextOutA(242,116,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(125,125)",
                                         "LineTo(125,12)",
                                     }})},
                      // Turned letters with no turn do not land on the north-up places: E
                      // and W sit further left, and the quarter-turn residues push E's y
                      // and S's x just below an integer.
                      RoseCase{"head_up_bearing_zero_256", 256, 256, DisplayMode::HeadUp, 0.0, 0.0,
                               0.0,
                               Join({expected::Frame256(),
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(123,-5,"N",1))",
                                         R"(TextOutA(-1,118,"E",1))",
                                         R"(TextOutA(122,243,"S",1))",
                                         R"(TextOutA(247,119,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(128,128)",
                                         "LineTo(128,12)",
                                     }})},
                      // Heading north-east: N to the upper right, E to the upper left, and
                      // a target on the heading points straight up.
                      RoseCase{"heading_up_north_east_256", 256, 256, DisplayMode::HeadingUp,
                               kQuarterPi, 0.0, kQuarterPi,
                               Join({expected::Frame256(),
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(210,31,"N",1))",
                                         R"(TextOutA(35,31,"E",1))",
                                         R"(TextOutA(35,206,"S",1))",
                                         R"(TextOutA(210,206,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(128,128)",
                                         "LineTo(128,12)",
                                     }})},
                      // 90 degrees as entered: the cosine residue of the 15-digit pi puts
                      // the end a hair above the centre line.
                      RoseCase{"north_up_target_east_256", 256, 256, DisplayMode::NorthUp, 0.0, 0.0,
                               kEastEntry,
                               Join({expected::Frame256(),
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(123,-5,"N",1))",
                                         R"(TextOutA(123,243,"S",1))",
                                         R"(TextOutA(2,119,"E",1))",
                                         R"(TextOutA(248,119,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(128,128)",
                                         "LineTo(12,127)",
                                     }})},
                      // The plot turns by the head bearing, not by the heading.
                      RoseCase{"head_up_target_on_head_256", 256, 256, DisplayMode::HeadUp, 1.0,
                               kTenDegrees, kTenDegrees,
                               Join({expected::Frame256(),
                                     OrientationQueries(),
                                     {
                                         R"(TextOutA(144,-3,"N",1))",
                                         R"(TextOutA(0,97,"E",1))",
                                         R"(TextOutA(101,241,"S",1))",
                                         R"(TextOutA(245,140,"W",1))",
                                         "SelectObject(pen3)",
                                         "MoveToEx(128,128)",
                                         "LineTo(128,12)",
                                     }})}),
    [](const ::testing::TestParamInfo<RoseCase>& info) { return info.param.name; });

}  // namespace
