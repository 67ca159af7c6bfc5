#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "module/MsgProc.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/TestDisplay.h"

namespace {

using recording::Calls;

class ModuleEntry : public ::testing::Test {
  protected:
    void SetUp() override { recording::Reset(); }
};

// Registration hands back whatever the host chose, and unloading returns
// exactly that identifier.
TEST_F(ModuleEntry, RegistersTheModeAndUnregistersTheIdItWasGiven) {
    for (int id : {1, 0x5a17, -7, INT_MIN}) {
        SCOPED_TRACE(id);
        recording::Reset();
        recording::SetNextModeId(id);

        InitModule(nullptr);
        ASSERT_EQ(recording::Registrations().size(), 1u);
        const Registration registration = recording::Registrations()[0];
        EXPECT_STREQ(registration.name, "Vantrel");
        EXPECT_EQ(registration.key, 3u);
        EXPECT_EQ(registration.msgproc, &MsgProc);
        EXPECT_EQ(Calls(), std::vector<std::string>{"oapiRegisterMFDMode(\"Vantrel\",3)=" +
                                                    std::to_string(id)});

        recording::ClearCalls();
        ExitModule(nullptr);
        EXPECT_EQ(Calls(),
                  std::vector<std::string>{"oapiUnregisterMFDMode(" + std::to_string(id) + ")"});
    }
}

// The host calls opcPostStep on every time step of the simulation, with
// displays open: it asks nothing of the host, allocates nothing and leaves
// what the displays show as it was.
TEST_F(ModuleEntry, PerStepCallLeavesTheHostAndTheDisplaysAlone) {
    testdisplay::Display display(256, 256, DisplayMode::HeadUp, "45");
    ASSERT_TRUE(display.EntryAccepted());
    HDC dc = recording::NewDeviceContext();
    recording::ClearCalls();
    display->Update(dc);
    const std::vector<std::string> before = Calls();
    recording::ClearCalls();

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double steps[][3] = {
        {0.0, 0.0, 51544.5}, {12.5, 0.02, 51544.50001}, {-1.0, -0.5, 0.0}, {nan, nan, nan}};
    for (const auto& step : steps) opcPostStep(step[0], step[1], step[2]);
    EXPECT_TRUE(Calls().empty()) << recording::CallsText();
    EXPECT_EQ(recording::LiveAllocations(), 1);

    display->Update(dc);
    EXPECT_EQ(Calls(), before);
}

// The module's date through the host's Date2Int, "Apr 25 2006": 060425.
constexpr int kModuleVersion = 60425;

// GetModuleVersion in a process where nothing has called it yet: exit code
// 0 when the first call asks the host's Date2Int once and every call
// answers its value; otherwise what was seen on stderr and exit code 1.
void FirstVersionCallsOfTheProcess() {
    recording::Reset();
    const int answers[] = {GetModuleVersion(), GetModuleVersion(), GetModuleVersion()};
    const std::vector<std::string> seen = Calls();
    const bool asksOnce = seen == std::vector<std::string>{"Date2Int(\"Apr 25 2006\")"};
    bool same = true;
    for (int answer : answers) same = same && answer == kModuleVersion;
    if (!asksOnce || !same) {
        std::fprintf(stderr, "answers %d %d %d, host calls: %s\n", answers[0], answers[1],
                     answers[2], testing::PrintToString(seen).c_str());
        std::exit(1);
    }
    std::exit(0);
}

// The value is computed at the first call and kept.  The first call of this
// process may have come from an earlier test, so the calls are made in a
// process of their own, started afresh from this test alone.
TEST(ModuleVersion, TheFirstCallAsksTheHostAndLaterCallsKeepItsValue) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FirstVersionCallsOfTheProcess(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    // Here too every call answers the same, whoever made the first.
    EXPECT_EQ(GetModuleVersion(), kModuleVersion);
    EXPECT_EQ(GetModuleVersion(), kModuleVersion);
}

MFD* AsDisplay(MsgProcResult result) { return reinterpret_cast<MFD*>(result); }

constexpr WPARAM Size(unsigned width, unsigned height) {
    return static_cast<WPARAM>(width | (height << 16));
}

struct OpenRow {
    const char* name;
    WPARAM wparam;
    VESSEL* vessel;
    const char* constructed;  // the recorded base construction
    DWORD width, height;
};
void PrintTo(const OpenRow& row, std::ostream* os) { *os << row.name; }

class MsgProcOpens : public ::testing::TestWithParam<OpenRow> {
  protected:
    void SetUp() override { recording::Reset(); }
};

TEST_P(MsgProcOpens, BuildsOneInstanceOfTheGivenSize) {
    const OpenRow& row = GetParam();
    const MsgProcResult result = MsgProc(1, 0, row.wparam, reinterpret_cast<LPARAM>(row.vessel));
    ASSERT_NE(result, 0);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls()[0], row.constructed);
    EXPECT_EQ(recording::LiveAllocations(), 1);
    EXPECT_EQ(recording::LivePenCount(), 3);

    MFD* display = AsDisplay(result);
    const VantrelMFD* instance = dynamic_cast<VantrelMFD*>(display);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->View().width, row.width);
    EXPECT_EQ(instance->View().height, row.height);

    // The host destroys it through the base.
    delete display;
    EXPECT_EQ(recording::LiveAllocations(), 0);
    EXPECT_EQ(recording::LivePenCount(), 0);
    EXPECT_TRUE(recording::Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MsgProcOpens,
    ::testing::Values(
        OpenRow{"display_250x200", Size(250, 200), recording::FocusVessel(),
                "MFD::MFD(250,200,focusvessel)", 250, 200},
        OpenRow{"other_vessel", Size(250, 200), recording::OtherVessel(),
                "MFD::MFD(250,200,othervessel)", 250, 200},
        OpenRow{"zero_width", Size(0, 200), recording::FocusVessel(), "MFD::MFD(0,200,focusvessel)",
                0, 200},
        OpenRow{"zero_height", Size(250, 0), recording::FocusVessel(),
                "MFD::MFD(250,0,focusvessel)", 250, 0},
        OpenRow{"zero_size", 0, recording::FocusVessel(), "MFD::MFD(0,0,focusvessel)", 0, 0},
        // Both halves are unsigned: no sign extension of 0xffff.
        OpenRow{"largest_halves", Size(0xffff, 0xffff), recording::FocusVessel(),
                "MFD::MFD(65535,65535,focusvessel)", 65535, 65535},
        OpenRow{"high_bit_in_width", Size(0x8000, 1), recording::FocusVessel(),
                "MFD::MFD(32768,1,focusvessel)", 32768, 1},
        OpenRow{"null_vessel", Size(250, 200), nullptr, "MFD::MFD(250,200,null)", 250, 200}),
    [](const ::testing::TestParamInfo<OpenRow>& info) { return info.param.name; });

class MsgProcIgnores : public ::testing::TestWithParam<UINT> {
  protected:
    void SetUp() override { recording::Reset(); }
};

TEST_P(MsgProcIgnores, AnswersZeroAndCreatesNothing) {
    const MsgProcResult result =
        MsgProc(GetParam(), 7, Size(250, 200), reinterpret_cast<LPARAM>(recording::FocusVessel()));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Calls().empty()) << recording::CallsText();
    EXPECT_EQ(recording::LiveAllocations(), 0);
    EXPECT_EQ(recording::LivePenCount(), 0);
}

// 0x101 and 0x80000001 share bit 0 or the low byte with the one message
// that is handled.
INSTANTIATE_TEST_SUITE_P(OtherCodes, MsgProcIgnores,
                         ::testing::Values(0u, 2u, 3u, 4u, 0x101u, 0x80000001u, 0xffffffffu));

TEST_F(ModuleEntry, TwoMessagesGiveTwoSeparateInstances) {
    const LPARAM vessel = reinterpret_cast<LPARAM>(recording::FocusVessel());
    MFD* first = AsDisplay(MsgProc(1, 0, Size(250, 200), vessel));
    MFD* second = AsDisplay(MsgProc(1, 0, Size(300, 100), vessel));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(recording::LiveAllocations(), 2);
    EXPECT_EQ(recording::LivePenCount(), 6);

    EXPECT_TRUE(first->ConsumeKeyBuffered(0x20));
    EXPECT_EQ(static_cast<VantrelMFD*>(first)->View().mode, DisplayMode::HeadUp);
    EXPECT_EQ(static_cast<VantrelMFD*>(second)->View().mode, DisplayMode::NorthUp);
    EXPECT_EQ(static_cast<VantrelMFD*>(second)->View().width, 300u);

    delete first;
    EXPECT_EQ(static_cast<VantrelMFD*>(second)->View().height, 100u);
    delete second;
    EXPECT_EQ(recording::LiveAllocations(), 0);
    EXPECT_TRUE(recording::Faults().empty());
}

TEST_F(ModuleEntry, NoMemoryAnswersZeroAndCreatesNothing) {
    const LPARAM vessel = reinterpret_cast<LPARAM>(recording::FocusVessel());
    recording::FailNextAllocation();
    EXPECT_EQ(MsgProc(1, 0, Size(250, 200), vessel), 0);
    // Neither the base nor any pen was made.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ModuleAllocate() failed"});
    EXPECT_EQ(recording::LiveAllocations(), 0);
    EXPECT_EQ(recording::LivePenCount(), 0);

    // The failure does not stick.
    MFD* display = AsDisplay(MsgProc(1, 0, Size(250, 200), vessel));
    ASSERT_NE(display, nullptr);
    delete display;
    EXPECT_EQ(recording::LiveAllocations(), 0);
}

// The host's InitLib does its work inside the module's entry point: it logs
// the module's file and version, then lets the module register, so the mode
// exists before the loader returns (the host's source: it writes the
// module's file name and the value of the module's GetModuleVersion to its
// log, and then calls the module's InitModule).
TEST(HostLoading, InitLibLogsTheVersionThenRegisters) {
    recording::Reset();
    InitLib(nullptr);
    std::vector<std::string> calls = Calls();
    // Date2Int shows only on the first GetModuleVersion of this process.
    calls.erase(std::remove(calls.begin(), calls.end(), "Date2Int(\"Apr 25 2006\")"), calls.end());
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "InitLib()", "log: Module VantrelMFD.dll ........ [Build ******, API 060425]",
                  "oapiRegisterMFDMode(\"Vantrel\",3)=1"}));
    EXPECT_EQ(recording::Registrations().size(), 1u);
    ExitModule(nullptr);
}

}  // namespace
