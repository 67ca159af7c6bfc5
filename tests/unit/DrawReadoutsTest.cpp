#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/Constants.h"
#include "display/DrawReadouts.h"
#include "display/ReadoutDegrees.h"
#include "tests/unit/ExactHeadBearing.h"
#include "tests/unit/ExpectedCalls.h"
#include "tests/unit/TestDisplay.h"

namespace {

using expected::Lines;

constexpr double kPitch75 = 1.3089969389957472;
constexpr double kTenDegrees = 0.17453292519943295;
constexpr double kEastEntry = 1.570796326794895;  // what an entry of 90 becomes

// The recorded TextOutA line drawn with its reference point at (x, y).
std::string TextAt(int x, int y) {
    const std::string start = "TextOutA(" + std::to_string(x) + "," + std::to_string(y) + ",";
    for (const std::string& line : recording::Calls())
        if (line.compare(0, start.size(), start) == 0) return line;
    return "no text at " + start;
}

// Every text line recorded, in order; the panel draws nothing else.
Lines TextLines() {
    Lines texts;
    for (const std::string& line : recording::Calls())
        if (line.rfind("TextOutA(", 0) == 0) texts.push_back(line);
    return texts;
}

// The one place the panel's order of queries and lines is pinned; the rows
// below check only the text.  The numbers of the lower six lines start in
// the same column.
TEST(DrawReadouts, DrawsEachLineRightAfterItsQuery) {
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    ASSERT_TRUE(exact::ScriptHeadBearing(focus, kTenDegrees));
    focus.pitch = kPitch75;
    focus.altitude = 123456;
    focus.airspeed = VECTOR3{{7.0, -2500, -3.0}};
    const DisplayView view = testdisplay::StepView(256, 256, DisplayMode::NorthUp, kEastEntry);
    HDC dc = recording::NewDeviceContext();
    DrawReadouts(dc, view);

    EXPECT_EQ(recording::Calls(), expected::ReadoutCalls({
                                      R"(TextOutA(5,16,"Mode: North Up",14))",
                                      R"(TextOutA(5,160,"Target:   90.00",15))",
                                      R"(TextOutA(5,176,"Pitch:    75.00",15))",
                                      R"(TextOutA(5,192,"Head-Brg: 10.00",15))",
                                      R"(TextOutA(5,208,"Foot-Brg: 190.00",16))",
                                      R"(TextOutA(5,224,"Altitude: 123.46km",18))",
                                      R"(TextOutA(5,240,"V. Speed: -2.50km/s",19))",
                                  }));
    // The panel selects no pen and leaves the text white.
    EXPECT_EQ(recording::TextColour(dc), 0xffffffu);
    EXPECT_EQ(recording::SelectedPen(dc), recording::DefaultPen());
}

struct PanelCase {
    const char* name;
    DWORD h;
    double targetBearing;
    double pitch, headBearing, altitude, verticalSpeed;
    bool hostWritesNothing;
    Lines texts;
};

class DrawReadoutsTable : public ::testing::TestWithParam<PanelCase> {};

TEST_P(DrawReadoutsTable, ShowsTheExpectedLines) {
    const PanelCase& row = GetParam();
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    ASSERT_TRUE(exact::ScriptHeadBearing(focus, row.headBearing));
    ASSERT_EQ(ComputeHeadBearing(), row.headBearing);
    focus.pitch = row.pitch;
    focus.altitude = row.altitude;
    focus.airspeed = VECTOR3{{7.0, row.verticalSpeed, -3.0}};
    focus.writeNothing = row.hostWritesNothing;

    const DisplayView view =
        testdisplay::StepView(256, row.h, DisplayMode::NorthUp, row.targetBearing);
    DrawReadouts(recording::NewDeviceContext(), view);
    EXPECT_EQ(TextLines(), row.texts);
}

INSTANTIATE_TEST_SUITE_P(Panels, DrawReadoutsTable,
                         ::testing::Values(
                             // The target is shown as stored, beyond a turn included.
                             PanelCase{"target_not_folded",
                                       256,
                                       7.0,
                                       0.0,
                                       0.0,
                                       0.0,
                                       0.0,
                                       false,
                                       {
                                           R"(TextOutA(5,16,"Mode: North Up",14))",
                                           R"(TextOutA(5,160,"Target:   401.07",16))",
                                           R"(TextOutA(5,176,"Pitch:    0.00",14))",
                                           R"(TextOutA(5,192,"Head-Brg: 0.00",14))",
                                           R"(TextOutA(5,208,"Foot-Brg: 180.00",16))",
                                           R"(TextOutA(5,224,"Altitude: 0.00 m",16))",
                                           R"(TextOutA(5,240,"V. Speed: 0.00 m/s",18))",
                                       }},
                             // Shorter than 96 pixels: the upper lines go above the top edge as
                             // computed, and the mode line stays at 16.
                             PanelCase{"short_display_80",
                                       80,
                                       0.0,
                                       0.0,
                                       0.0,
                                       0.0,
                                       0.0,
                                       false,
                                       {
                                           R"(TextOutA(5,16,"Mode: North Up",14))",
                                           R"(TextOutA(5,-16,"Target:   0.00",14))",
                                           R"(TextOutA(5,0,"Pitch:    0.00",14))",
                                           R"(TextOutA(5,16,"Head-Brg: 0.00",14))",
                                           R"(TextOutA(5,32,"Foot-Brg: 180.00",16))",
                                           R"(TextOutA(5,48,"Altitude: 0.00 m",16))",
                                           R"(TextOutA(5,64,"V. Speed: 0.00 m/s",18))",
                                       }},
                             // A host that reports failure and writes nothing: the panel shows
                             // the zeros it started with, not what the host holds, nor garbage.
                             PanelCase{"host_writes_nothing",
                                       256,
                                       0.0,
                                       kPitch75,
                                       kTenDegrees,
                                       123456,
                                       -2500,
                                       true,
                                       {
                                           R"(TextOutA(5,16,"Mode: North Up",14))",
                                           R"(TextOutA(5,160,"Target:   0.00",14))",
                                           R"(TextOutA(5,176,"Pitch:    0.00",14))",
                                           R"(TextOutA(5,192,"Head-Brg: 0.00",14))",
                                           R"(TextOutA(5,208,"Foot-Brg: 180.00",16))",
                                           R"(TextOutA(5,224,"Altitude: 0.00 m",16))",
                                           R"(TextOutA(5,240,"V. Speed: 0.00 m/s",18))",
                                       }}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return info.param.name;
                         });

struct ModeCase {
    DisplayMode mode;
    const char* line;
};

class ModeLine : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeLine, NamesTheMode) {
    recording::Reset();
    DrawReadouts(recording::NewDeviceContext(), testdisplay::StepView(256, 256, GetParam().mode));
    ASSERT_FALSE(TextLines().empty());
    EXPECT_EQ(TextLines()[0], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLine,
    ::testing::Values(ModeCase{DisplayMode::NorthUp, R"(TextOutA(5,16,"Mode: North Up",14))"},
                      ModeCase{DisplayMode::HeadUp, R"(TextOutA(5,16,"Mode: Head Up",13))"},
                      ModeCase{DisplayMode::HeadingUp, R"(TextOutA(5,16,"Mode: Heading Up",16))"}));

struct FoldCase {
    const char* name;
    double degrees;
    double folded;
};

class FoldBearing : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldBearing, FoldsIntoTheShownRange) {
    const double folded = FoldBearingDegrees(GetParam().degrees);
    EXPECT_EQ(folded, GetParam().folded);
    // A signed zero would print as "-0.00".
    EXPECT_EQ(std::signbit(folded), std::signbit(GetParam().folded));
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, FoldBearing,
    ::testing::Values(FoldCase{"minus_ten", -10.0, 350.0}, FoldCase{"zero", 0.0, 0.0},
                      FoldCase{"minus_zero", -0.0, 0.0}, FoldCase{"ninety", 90.0, 90.0},
                      FoldCase{"half_turn", 180.0, 180.0},
                      FoldCase{"minus_half_turn", -180.0, 180.0},
                      // 359.995 is above 359.99 and shows as 0.
                      FoldCase{"just_below_zero", -0.005, 0.0},
                      // -0.01 + 360 is exactly 359.99, which stays.
                      FoldCase{"to_exactly_359_99", -0.01, 359.99},
                      FoldCase{"exactly_359_99", 359.99, 359.99},
                      FoldCase{"just_above_359_99", std::nextafter(359.99, 360.0), 0.0},
                      FoldCase{"full_turn", 360.0, 0.0}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return info.param.name; });

struct BearingLinesCase {
    const char* name;
    double headBearing;  // radians, as ComputeHeadBearing returns it
    const char* head;
    const char* foot;
};

class BearingLines : public ::testing::TestWithParam<BearingLinesCase> {};

TEST_P(BearingLines, ShowTheFoldedHeadAndFoot) {
    const BearingLinesCase& row = GetParam();
    recording::Reset();
    ASSERT_TRUE(exact::ScriptHeadBearing(recording::Focus(), row.headBearing));
    ASSERT_EQ(ComputeHeadBearing(), row.headBearing);
    DrawReadouts(recording::NewDeviceContext(), testdisplay::StepView(256, 256));
    EXPECT_EQ(TextAt(5, 192), row.head);
    EXPECT_EQ(TextAt(5, 208), row.foot);
}

double Radians(double degrees) { return degrees * kPi / 180.0; }

INSTANTIATE_TEST_SUITE_P(
    HeadBearings, BearingLines,
    ::testing::Values(
        BearingLinesCase{"minus_ten", Radians(-10.0), R"(TextOutA(5,192,"Head-Brg: 350.00",16))",
                         R"(TextOutA(5,208,"Foot-Brg: 170.00",16))"},
        BearingLinesCase{"zero", 0.0, R"(TextOutA(5,192,"Head-Brg: 0.00",14))",
                         R"(TextOutA(5,208,"Foot-Brg: 180.00",16))"},
        BearingLinesCase{"ninety", Radians(90.0), R"(TextOutA(5,192,"Head-Brg: 90.00",15))",
                         R"(TextOutA(5,208,"Foot-Brg: 270.00",16))"},
        // Due south: the foot is at 0, which is neither negative nor above
        // 359.99.
        BearingLinesCase{"south", 3.141592653589793, R"(TextOutA(5,192,"Head-Brg: 180.00",16))",
                         R"(TextOutA(5,208,"Foot-Brg: 0.00",14))"},
        BearingLinesCase{"just_below_zero", Radians(-0.005),
                         R"(TextOutA(5,192,"Head-Brg: 0.00",14))",
                         R"(TextOutA(5,208,"Foot-Brg: 180.00",16))"},
        BearingLinesCase{"to_exactly_359_99", Radians(-0.01),
                         R"(TextOutA(5,192,"Head-Brg: 359.99",16))",
                         R"(TextOutA(5,208,"Foot-Brg: 179.99",16))"},
        // h - 180 + 360 = 359.992 is above 359.99.
        BearingLinesCase{"just_below_half_turn", Radians(179.992),
                         R"(TextOutA(5,192,"Head-Brg: 179.99",16))",
                         R"(TextOutA(5,208,"Foot-Brg: 0.00",14))"}),
    [](const ::testing::TestParamInfo<BearingLinesCase>& info) { return info.param.name; });

// The pitch goes to degrees through 180 / pi as one constant, the bearings
// through * 360 * 0.5 / pi step by step.  These two angles lie where the two
// ways differ in the last bit and that bit decides the hundredth: the other
// way would show 75.28 and 10.00.
TEST(DegreeLines, PitchAndBearingsKeepTheirOwnConversions) {
    recording::Reset();
    recording::Focus().pitch = 1.3137965944387302;
    ASSERT_TRUE(exact::ScriptHeadBearing(recording::Focus(), 0.1746201916620325));
    DrawReadouts(recording::NewDeviceContext(), testdisplay::StepView(256, 256));
    EXPECT_EQ(TextAt(5, 176), R"(TextOutA(5,176,"Pitch:    75.27",15))");
    EXPECT_EQ(TextAt(5, 192), R"(TextOutA(5,192,"Head-Brg: 10.01",15))");
}

// The head bearing that reaches the 359.99 row above: -0.01 degrees exactly.
TEST(BearingFold, MinusHundredthOfADegreeFoldsToExactly35999) {
    const double degrees = RadiansToDegrees(Radians(-0.01));
    EXPECT_EQ(degrees, -0.01);
    EXPECT_EQ(FoldBearingDegrees(degrees), 359.99);
}

// An absurd pitch makes a line far longer than the buffer: it is cut at 63
// bytes, terminated, and drawn with that count.  1e300 radians times
// 57.29577951308238 is the double 5.7295779513082387...e301, 302 digits
// before the point; the line keeps its first 53.
TEST(ReadoutBuffer, OverlongLineIsCutAt63Bytes) {
    recording::Reset();
    recording::Focus().pitch = 1e300;
    DrawReadouts(recording::NewDeviceContext(), testdisplay::StepView(256, 256));
    EXPECT_EQ(
        TextAt(5, 176),
        R"(TextOutA(5,176,"Pitch:    57295779513082387138792368409713301173811567813254478",63))");
}

}  // namespace
