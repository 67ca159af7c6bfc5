#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "display/DrawMarker.h"
#include "display/DrawReadouts.h"
#include "display/DrawRose.h"
#include "display/VantrelMFD.h"
#include "tests/unit/ExactHeadBearing.h"
#include "tests/unit/ExpectedCalls.h"
#include "tests/unit/TestDisplay.h"

namespace {

using expected::Join;
using expected::Lines;
using expected::MarkerStrokes;

// A vessel pitched up 75 degrees, so that every step draws.
void ScriptClimb() {
    recording::FocusState& focus = recording::Focus();
    ASSERT_TRUE(exact::ScriptHeadBearing(focus, 0.17453292519943295));
    focus.pitch = 1.3089969389957472;
    focus.heading = 0.5235987755982988;
    focus.focusHeading = 0.5235987755982988;
    focus.altitude = 123456;
    focus.airspeed = VECTOR3{{0.0, 12.3, 0.0}};
}

// What a redraw in one mode draws that the others do not, at 256 x 256
// with a target of 40 degrees: worked out from the drawing rules (the
// letters and the target line's end in Python's doubles, the marker from
// its worked example), not by running the drawing steps.
struct ModeCase {
    DisplayMode mode;
    const char* modeLine;
    Lines letters;
    const char* targetEnd;
    Lines marker;
};
void PrintTo(const ModeCase& row, std::ostream* os) { *os << row.modeLine; }

class UpdateInMode : public ::testing::TestWithParam<ModeCase> {};

// One redraw: the title, the three steps in order and nothing between them,
// then the pen that the host had selected goes back.
TEST_P(UpdateInMode, DrawsTitleRoseMarkerReadoutsAndPutsThePenBack) {
    const ModeCase& row = GetParam();
    recording::Reset();
    ScriptClimb();
    testdisplay::Display display(256, 256, row.mode, "40");
    ASSERT_TRUE(display.EntryAccepted());
    const Lines calls = Join({
        {"GetCurrentObject(1)", R"(Title("Vantrel"))"},
        expected::Frame256(),
        {"oapiGetFocusHeading()"},
        expected::HeadBearingQueries(),
        row.letters,
        {"SelectObject(pen3)", "MoveToEx(128,128)", row.targetEnd, "SelectObject(pen2)",
         "oapiGetFocusObject()"},
        expected::HeadBearingQueries(),
        {"oapiGetPitch(focus)", "oapiGetHeading(focus)"},
        row.marker,
        expected::ReadoutCalls({
            row.modeLine,
            R"(TextOutA(5,160,"Target:   40.00",15))",
            R"(TextOutA(5,176,"Pitch:    75.00",15))",
            R"(TextOutA(5,192,"Head-Brg: 10.00",15))",
            R"(TextOutA(5,208,"Foot-Brg: 190.00",16))",
            R"(TextOutA(5,224,"Altitude: 123.46km",18))",
            R"(TextOutA(5,240,"V. Speed: 12.30 m/s",19))",
        }),
        {"SelectObject(defaultpen)"},
    });

    HDC dc = recording::NewDeviceContext();
    display->Update(dc);

    EXPECT_EQ(recording::Calls(), calls);
    EXPECT_EQ(recording::SelectedPen(dc), recording::DefaultPen());
    EXPECT_EQ(recording::TextColour(dc), 0xffffffu);

    // None of the instance's pens is left in the device context, so the
    // destructor's deletes all succeed.
    display.Destroy();
    EXPECT_EQ(recording::Faults(), Lines{});
    EXPECT_EQ(recording::LivePenCount(), 0);
}

// The mode's name on the display without its blanks ("HeadingUp").
std::string ModeTestName(const ::testing::TestParamInfo<ModeCase>& info) {
    std::string name;
    for (const char* c = DisplayModeName(info.param.mode); *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, UpdateInMode,
                         ::testing::Values(
                             // North at the top, the letters in their fixed places.
                             ModeCase{DisplayMode::NorthUp,
                                      R"(TextOutA(5,16,"Mode: North Up",14))",
                                      {R"(TextOutA(123,-5,"N",1))", R"(TextOutA(123,243,"S",1))",
                                       R"(TextOutA(2,119,"E",1))", R"(TextOutA(248,119,"W",1))"},
                                      "LineTo(53,39)",
                                      MarkerStrokes({99, 78}, {84, 80}, {113, 75}, {96, 63})},
                             // The head bearing, 10 degrees, at the top: the letters turn by -10.
                             ModeCase{DisplayMode::HeadUp,
                                      R"(TextOutA(5,16,"Mode: Head Up",13))",
                                      {R"(TextOutA(144,-3,"N",1))", R"(TextOutA(0,97,"E",1))",
                                       R"(TextOutA(101,241,"S",1))", R"(TextOutA(245,140,"W",1))"},
                                      "LineTo(70,28)",
                                      MarkerStrokes({108, 73}, {93, 73}, {123, 73}, {108, 58})},
                             // The heading, 30 degrees, at the top.
                             ModeCase{DisplayMode::HeadingUp,
                                      R"(TextOutA(5,16,"Mode: Heading Up",16))",
                                      {R"(TextOutA(185,11,"N",1))", R"(TextOutA(15,56,"E",1))",
                                       R"(TextOutA(60,226,"S",1))", R"(TextOutA(230,181,"W",1))"},
                                      "LineTo(107,14)",
                                      MarkerStrokes({128, 70}, {113, 64}, {142, 75}, {133, 55})}),
                         ModeTestName);

// The first redraw in full, as the host sees it.
TEST(Update, NorthUpRedrawInFull) {
    recording::Reset();
    ScriptClimb();
    testdisplay::Display display(256, 256);
    display->Update(recording::NewDeviceContext());
    const Lines calls = Join({
        {"GetCurrentObject(1)", R"(Title("Vantrel"))"},
        expected::Frame256(),
        {"oapiGetFocusHeading()"},
        expected::HeadBearingQueries(),
        {
            R"(TextOutA(123,-5,"N",1))",
            R"(TextOutA(123,243,"S",1))",
            R"(TextOutA(2,119,"E",1))",
            R"(TextOutA(248,119,"W",1))",
            "SelectObject(pen3)",
            "MoveToEx(128,128)",
            "LineTo(128,12)",
            "SelectObject(pen2)",
            "oapiGetFocusObject()",
        },
        expected::HeadBearingQueries(),
        {
            "oapiGetPitch(focus)",
            "oapiGetHeading(focus)",
            "MoveToEx(99,78)",
            "LineTo(84,80)",
            "MoveToEx(99,78)",
            "LineTo(113,75)",
            "MoveToEx(99,78)",
            "LineTo(96,63)",
        },
        expected::ReadoutCalls({
            R"(TextOutA(5,16,"Mode: North Up",14))",
            R"(TextOutA(5,160,"Target:   0.00",14))",
            R"(TextOutA(5,176,"Pitch:    75.00",15))",
            R"(TextOutA(5,192,"Head-Brg: 10.00",15))",
            R"(TextOutA(5,208,"Foot-Brg: 190.00",16))",
            R"(TextOutA(5,224,"Altitude: 123.46km",18))",
            R"(TextOutA(5,240,"V. Speed: 12.30 m/s",19))",
        }),
        {
            "SelectObject(defaultpen)",
        },
    });
    EXPECT_EQ(recording::Calls(), calls);
}

struct LeftSelectedCase {
    const char* name;
    void (*step)(HDC, const DisplayView&);
    Lines faults;
};

class StepLeavesItsPen : public ::testing::TestWithParam<LeftSelectedCase> {};

// Without Update putting the host's pen back, a drawing step leaves its pen
// selected and the instance's delete of it fails and leaks it.  This shows
// that the recording host catches what Update prevents.
TEST_P(StepLeavesItsPen, DeletingTheInstanceThenFaults) {
    recording::Reset();
    ScriptClimb();
    testdisplay::Display display(256, 256);
    GetParam().step(recording::NewDeviceContext(), display->View());
    display.Destroy();
    EXPECT_EQ(recording::Faults(), GetParam().faults);
    EXPECT_EQ(recording::LivePenCount(), static_cast<int>(GetParam().faults.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepLeavesItsPen,
    ::testing::Values(LeftSelectedCase{"rose", DrawRose, {"DeleteObject(pen3) while selected"}},
                      LeftSelectedCase{"marker", DrawMarker, {"DeleteObject(pen2) while selected"}},
                      // The readouts select no pen.
                      LeftSelectedCase{"readouts", DrawReadouts, {}}),
    [](const ::testing::TestParamInfo<LeftSelectedCase>& info) { return info.param.name; });

}  // namespace
