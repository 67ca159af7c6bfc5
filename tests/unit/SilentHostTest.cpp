// A host whose every query reports failure and writes nothing: the display
// draws from the zeros it started its own values with, never from what an
// earlier redraw left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "module/MsgProc.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/ExpectedCalls.h"

namespace {

using expected::Join;
using expected::Lines;

struct SilentRow {
    const char* name;
    int dPresses;          // from north-up
    bool noFocusVessel;    // the host has no focus vessel interface either
    const char* modeLine;  // the recorded mode readout
    Lines letters;
};
void PrintTo(const SilentRow& row, std::ostream* os) { *os << row.name; }

// North-up letters, and the turned ones at a turn of zero: the two rules
// put E and W (and S) on different pixels.
const Lines kNorthUpLetters = {R"(TextOutA(123,-5,"N",1))", R"(TextOutA(123,243,"S",1))",
                               R"(TextOutA(2,119,"E",1))", R"(TextOutA(248,119,"W",1))"};
const Lines kUnturnedLetters = {R"(TextOutA(123,-5,"N",1))", R"(TextOutA(-1,118,"E",1))",
                                R"(TextOutA(122,243,"S",1))", R"(TextOutA(247,119,"W",1))"};

Lines Expected(const SilentRow& row) {
    const Lines bearing =
        row.noFocusVessel ? Lines{"oapiGetFocusInterface()"} : expected::HeadBearingQueries();
    return Join(
        {{"GetCurrentObject(1)", R"(Title("Vantrel"))"},
         expected::Frame256(),
         {"oapiGetFocusHeading()"},
         bearing,
         row.letters,
         // Target 0 straight up, no marker below 60 degrees.
         {"SelectObject(pen3)", "MoveToEx(128,128)", "LineTo(128,12)", "SelectObject(pen2)",
          "oapiGetFocusObject()"},
         bearing,
         {"oapiGetPitch(focus)", "oapiGetHeading(focus)", "SetTextColor(0x00cdcd)", row.modeLine,
          "oapiGetFocusObject()", "oapiGetPitch(focus)", R"(TextOutA(5,160,"Target:   0.00",14))",
          "SetTextColor(0xffffff)", R"(TextOutA(5,176,"Pitch:    0.00",14))"},
         bearing,
         {"oapiGetAltitude(focus)", R"(TextOutA(5,192,"Head-Brg: 0.00",14))",
          "oapiGetAirspeedVector(focus)", R"(TextOutA(5,208,"Foot-Brg: 180.00",16))",
          R"(TextOutA(5,224,"Altitude: 0.00 m",16))", R"(TextOutA(5,240,"V. Speed: 0.00 m/s",18))",
          "SelectObject(defaultpen)"}});
}

class SilentHost : public ::testing::TestWithParam<SilentRow> {};

TEST_P(SilentHost, DrawsFromZerosNotFromTheLastRedraw) {
    const SilentRow& row = GetParam();
    recording::Reset();
    MFD* display = reinterpret_cast<MFD*>(
        MsgProc(1, 0, 256 | 256 << 16, reinterpret_cast<LPARAM>(recording::FocusVessel())));
    ASSERT_NE(display, nullptr);
    for (int i = 0; i < row.dPresses; ++i) display->ConsumeKeyBuffered(0x20);

    // A busy redraw first, so that its values are what a stale read would
    // find.
    recording::FocusState& focus = recording::Focus();
    focus.pitch = 1.3;
    focus.heading = focus.focusHeading = 0.7;
    focus.altitude = 123456;
    focus.airspeed = VECTOR3{{1.0, -2500.0, 3.0}};
    focus.rotation = MATRIX3{{1, 0, 0, 0, 0, 1, 0, -1, 0}};
    focus.longitude = 0.3;
    focus.latitude = 0.6;
    focus.planetRotation = 0.2;
    display->Update(recording::NewDeviceContext());

    focus.writeNothing = true;
    focus.noFocusInterface = row.noFocusVessel;
    recording::ClearCalls();
    display->Update(recording::NewDeviceContext());
    EXPECT_EQ(recording::Calls(), Expected(row)) << recording::CallsText();

    delete display;
    EXPECT_EQ(recording::Faults(), Lines{});
    EXPECT_EQ(recording::LivePenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, SilentHost,
    ::testing::Values(
        SilentRow{"north_up", 0, false, R"(TextOutA(5,16,"Mode: North Up",14))", kNorthUpLetters},
        SilentRow{"head_up", 1, false, R"(TextOutA(5,16,"Mode: Head Up",13))", kUnturnedLetters},
        SilentRow{"heading_up", 2, false, R"(TextOutA(5,16,"Mode: Heading Up",16))",
                  kUnturnedLetters},
        SilentRow{"north_up_without_focus_vessel", 0, true, R"(TextOutA(5,16,"Mode: North Up",14))",
                  kNorthUpLetters},
        SilentRow{"head_up_without_focus_vessel", 1, true, R"(TextOutA(5,16,"Mode: Head Up",13))",
                  kUnturnedLetters}),
    [](const ::testing::TestParamInfo<SilentRow>& info) { return info.param.name; });

}  // namespace
