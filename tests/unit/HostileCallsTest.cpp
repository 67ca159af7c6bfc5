// Calls a host may make with arguments the module cannot trust: message
// codes it does not handle, and null or foreign pointers where the host
// passes pointers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "module/MsgProc.h"
#include "standins/recording/RecordingHost.h"

namespace {

using Lines = std::vector<std::string>;

constexpr WPARAM kSize250x200 = 250 | 200 << 16;

// Every code below 4096, every single bit, and each of those with bit 0 or
// the low byte of the handled code 1 set besides.
std::vector<UINT> MessageCodesOtherThanOne() {
    std::vector<UINT> codes;
    for (UINT code = 0; code < 4096; ++code) codes.push_back(code);
    for (int bit = 0; bit < 32; ++bit) {
        codes.push_back(1u << bit);
        codes.push_back((1u << bit) | 1u);
    }
    codes.push_back(0xffffffffu);
    std::vector<UINT> others;
    for (UINT code : codes)
        if (code != kMessageDisplayOpened) others.push_back(code);
    return others;
}

TEST(MsgProc, EveryOtherCodeAnswersZeroWhateverItCarries) {
    int dummy = 0;
    const WPARAM wparams[] = {0, kSize250x200, reinterpret_cast<WPARAM>(&dummy)};
    const LPARAM lparams[] = {0, reinterpret_cast<LPARAM>(recording::FocusVessel()),
                              reinterpret_cast<LPARAM>(&dummy)};
    recording::Reset();
    for (UINT code : MessageCodesOtherThanOne()) {
        for (WPARAM wparam : wparams) {
            for (LPARAM lparam : lparams) {
                ASSERT_EQ(MsgProc(code, code, wparam, lparam), 0) << "code " << code;
            }
        }
    }
    EXPECT_EQ(recording::Calls(), Lines{});
    EXPECT_EQ(recording::LiveAllocations(), 0);
    EXPECT_EQ(recording::LivePenCount(), 0);
    EXPECT_EQ(dummy, 0);
}

// The vessel a display is opened on is handed to the base and never
// followed: a display on a pointer that leads nowhere draws, takes keys
// and entries and closes like one on the focus vessel, call for call.  The
// recording host names the vessel of every member call
// ("focusvessel.GetRotationMatrix()", "unknown.GetRotationMatrix()"), so a
// call on the display's own vessel shows as a line of its own.
TEST(MsgProc, TheVesselPointerIsNeverFollowed) {
    auto session = [](VESSEL* vessel) {
        recording::Reset();
        MFD* display =
            reinterpret_cast<MFD*>(MsgProc(1, 0, kSize250x200, reinterpret_cast<LPARAM>(vessel)));
        EXPECT_NE(display, nullptr);
        if (display == nullptr) return Lines{};
        display->ConsumeKeyBuffered(0x20);
        display->ConsumeKeyBuffered(0x14);
        EXPECT_TRUE(recording::TypeEntry("90"));
        display->Update(recording::NewDeviceContext());
        delete display;
        EXPECT_EQ(recording::LiveAllocations(), 0);
        EXPECT_EQ(recording::Faults(), Lines{});
        return recording::Calls();
    };
    Lines onFocus = session(recording::FocusVessel());
    ASSERT_FALSE(onFocus.empty());
    ASSERT_EQ(onFocus[0], "MFD::MFD(250,200,focusvessel)");

    struct Row {
        uintptr_t vessel;
        const char* constructed;  // the base's line, which names the vessel
    };
    const Row rows[] = {
        {0, "MFD::MFD(250,200,null)"},
        {1, "MFD::MFD(250,200,unknown)"},
        {~uintptr_t{0}, "MFD::MFD(250,200,unknown)"},
        {0xdeadbee0, "MFD::MFD(250,200,unknown)"},
        {reinterpret_cast<uintptr_t>(recording::OtherVessel()), "MFD::MFD(250,200,othervessel)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.constructed);
        SCOPED_TRACE(row.vessel);
        Lines expected = onFocus;
        expected[0] = row.constructed;
        EXPECT_EQ(session(reinterpret_cast<VESSEL*>(row.vessel)), expected);
    }
}

enum class UserData { TheDisplay, Null, NotADisplay };

struct CallbackRow {
    const char* name;
    bool nullBox;
    const char* text;  // null for a null text
    UserData userData;
    bool accepted;
    const char* targetAfter;  // the target readout after the answer
};
void PrintTo(const CallbackRow& row, std::ostream* os) { *os << row.name; }

class BoxAnswer : public ::testing::TestWithParam<CallbackRow> {};

TEST_P(BoxAnswer, IsTakenOnlyForTheDisplayThatOpenedTheBox) {
    const CallbackRow& row = GetParam();
    recording::Reset();
    MFD* display = reinterpret_cast<MFD*>(
        MsgProc(1, 0, kSize250x200, reinterpret_cast<LPARAM>(recording::FocusVessel())));
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->ConsumeKeyBuffered(0x14));
    ASSERT_TRUE(recording::TypeEntry("123"));
    const InputBox box = recording::LastInputBox();

    double notADisplay[8] = {};
    void* userData = row.userData == UserData::TheDisplay ? box.userData
                     : row.userData == UserData::Null     ? nullptr
                                                          : static_cast<void*>(notADisplay);
    std::string text = row.text != nullptr ? row.text : "";
    static char hostBox;
    recording::ClearCalls();
    EXPECT_EQ(box.callback(row.nullBox ? nullptr : &hostBox,
                           row.text != nullptr ? &text[0] : nullptr, userData),
              row.accepted);
    EXPECT_EQ(recording::Calls(), Lines{});
    for (double element : notADisplay) EXPECT_EQ(element, 0.0);

    display->Update(recording::NewDeviceContext());
    std::string target;
    for (const std::string& line : recording::Calls())
        if (line.find("\"Target:") != std::string::npos) target = line;
    EXPECT_EQ(target, row.targetAfter);
    delete display;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BoxAnswer,
    ::testing::Values(CallbackRow{"box_not_given", true, "90", UserData::TheDisplay, true,
                                  R"(TextOutA(5,104,"Target:   90.00",15))"},
                      // A null text reads as no number, which is 0.
                      CallbackRow{"text_not_given", false, nullptr, UserData::TheDisplay, true,
                                  R"(TextOutA(5,104,"Target:   0.00",14))"},
                      CallbackRow{"user_data_not_given", false, "90", UserData::Null, false,
                                  R"(TextOutA(5,104,"Target:   123.00",16))"},
                      CallbackRow{"user_data_not_a_display", false, "90", UserData::NotADisplay,
                                  false, R"(TextOutA(5,104,"Target:   123.00",16))"},
                      CallbackRow{"nothing_given", true, nullptr, UserData::Null, false,
                                  R"(TextOutA(5,104,"Target:   123.00",16))"}),
    [](const ::testing::TestParamInfo<CallbackRow>& info) { return info.param.name; });

}  // namespace
