#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/TestDisplay.h"

namespace {

using recording::Calls;
using Lines = std::vector<std::string>;

// The recorded form of the one host call that opening the box makes; its null and 6 are the
// initial text and visible length checked again in ExpectBoxOpenedOnce.
const char kOpenBoxLine[] = "oapiOpenInputBox(\"Set Target Bearing\",null,6)";

using testdisplay::kKeyD;
using testdisplay::kKeyT;

// What an entry of 45 degrees stores.
constexpr double kSomeBearing = 0.7853981633974475;

class DisplayInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset must precede the constructor: the constructor's calls are themselves under test,
        // and the tests rely on this display holding pen1 to pen3.
        recording::Reset();
        mfd = new VantrelMFD(250, 200, recording::FocusVessel());
    }
    void TearDown() override {
        // Deletion goes through the base pointer, so it reaches the derived destructor by virtual
        // dispatch. It has to come before the checks below, which expect nothing to be left alive.
        delete static_cast<MFD*>(mfd);
        EXPECT_EQ(recording::LiveAllocations(), 0);
        EXPECT_TRUE(recording::Faults().empty()) << testing::PrintToString(recording::Faults());
    }

    // A state other than the initial one, so that "nothing changed" shows,
    // reached as the user reaches it.
    void SetSomeState() {
        // Pressing until the mode is reached works from any starting mode, so a test may call this
        // repeatedly. The ASSERT macros return from the enclosing function, which is why this
        // helper must be void.
        ASSERT_TRUE(testdisplay::PressDUntil(*mfd, DisplayMode::HeadUp));
        ASSERT_TRUE(mfd->ConsumeKeyBuffered(kKeyT));
        ASSERT_TRUE(recording::TypeEntry("45"));
        // Drops the calls made while setting up, so that a test can compare Calls() with only what
        // its own step causes.
        recording::ClearCalls();
    }
    void ExpectSomeState() {
        // An exact comparison without tolerance: the entry "45" must store precisely this double.
        EXPECT_EQ(mfd->View().targetBearing, kSomeBearing);
        EXPECT_EQ(mfd->View().mode, DisplayMode::HeadUp);
    }
    void ExpectBoxOpenedOnce() {
        // Comparing the whole list also rules out a second opening or any additional host call.
        EXPECT_EQ(Calls(), Lines{kOpenBoxLine});
        const InputBox& box = recording::LastInputBox();
        EXPECT_TRUE(box.open);
        EXPECT_STREQ(box.title, "Set Target Bearing");
        EXPECT_EQ(box.callback, &TargetInputCallback);
        EXPECT_EQ(box.initialText, nullptr);
        EXPECT_EQ(box.visibleLength, 6);
        // The pointer is converted from VantrelMFD*, so code receiving it must cast it back to
        // that type, not to the base.
        EXPECT_EQ(box.userData, static_cast<void*>(mfd));
    }

    VantrelMFD* mfd = nullptr;
};

TEST_F(DisplayInstance, StartsNorthUpWithBearingZeroAndItsThreePens) {
    EXPECT_EQ(Calls(), (Lines{"MFD::MFD(250,200,focusvessel)", "CreatePen(0,0,0x00ff00)=pen1",
                              "CreatePen(0,0,0x00cdcd)=pen2", "CreatePen(1,0,0x00ff00)=pen3"}));
    const DisplayView view = mfd->View();
    EXPECT_EQ(view.width, 250u);
    EXPECT_EQ(view.height, 200u);
    EXPECT_EQ(recording::PenName(view.penRose), "pen1");
    EXPECT_EQ(recording::PenName(view.penMarker), "pen2");
    EXPECT_EQ(recording::PenName(view.penTarget), "pen3");
    EXPECT_EQ(view.targetBearing, 0.0);
    // Negative zero compares equal to 0.0, so the check above would accept it; only the sign bit
    // tells them apart.
    EXPECT_FALSE(std::signbit(view.targetBearing));
    EXPECT_EQ(view.mode, DisplayMode::NorthUp);
}

TEST_F(DisplayInstance, DestructorDeletesThePensInOrderThenTheBase) {
    // The fixture's display already holds pen1 to pen3, so this one gets pen4 to pen6, and three
    // pens remain after it is deleted.
    VantrelMFD* other = new VantrelMFD(100, 100, recording::OtherVessel());
    recording::ClearCalls();
    delete static_cast<MFD*>(other);
    EXPECT_EQ(Calls(), (Lines{"DeleteObject(pen4)", "DeleteObject(pen5)", "DeleteObject(pen6)",
                              "MFD::~MFD()"}));
    EXPECT_EQ(recording::LivePenCount(), 3);
}

// The drawing steps select the instance's pens; none may still be selected
// when the display goes, or GDI keeps it alive.
TEST_F(DisplayInstance, NoPenIsLeftSelectedForTheDestructor) {
    // Zero, one and two presses from NorthUp cover NorthUp, HeadUp and HeadingUp.
    for (int presses : {0, 1, 2}) {
        SCOPED_TRACE(presses);
        VantrelMFD* drawn = new VantrelMFD(250, 200, recording::FocusVessel());
        for (int press = 0; press < presses; ++press) drawn->ConsumeKeyBuffered(kKeyD);
        recording::Focus().pitch = 1.3;  // high enough for the attitude marker
        HDC dc = recording::NewDeviceContext();
        drawn->Update(dc);
        EXPECT_EQ(recording::SelectedPen(dc), recording::DefaultPen());
        // Counted after the redraw, so the difference belongs to the destructor alone: six live
        // pens, the fixture's included, fall to three.
        const int livePensBefore = recording::LivePenCount();
        delete static_cast<MFD*>(drawn);
        EXPECT_EQ(recording::LivePenCount(), livePensBefore - 3);
        EXPECT_TRUE(recording::Faults().empty()) << testing::PrintToString(recording::Faults());
    }
}

// D steps down the mode table, from its last row back to the first, and on.
TEST_F(DisplayInstance, KeyDCyclesTheDisplayMode) {
    recording::ClearCalls();
    ASSERT_EQ(mfd->View().mode, kDisplayModes[0].mode);
    for (int press = 1; press <= kDisplayModeCount + 1; ++press) {
        EXPECT_TRUE(mfd->ConsumeKeyBuffered(kKeyD));
        EXPECT_EQ(mfd->View().mode, kDisplayModes[press % kDisplayModeCount].mode)
            << "after " << press << " presses";
    }
    // Nothing is asked of the host; the next redraw shows the change.
    EXPECT_TRUE(Calls().empty()) << recording::CallsText();
    EXPECT_EQ(mfd->View().targetBearing, 0.0);
}

TEST_F(DisplayInstance, KeyTOpensTheTargetBoxAndChangesNothing) {
    SetSomeState();
    EXPECT_TRUE(mfd->ConsumeKeyBuffered(kKeyT));
    ExpectBoxOpenedOnce();
    // No initial text even though a bearing is set.
    ExpectSomeState();
}

TEST_F(DisplayInstance, OtherKeysAreNotConsumed) {
    // Neighbours of the two keys, and codes whose low byte is one of them.
    for (DWORD key :
         {0x03u, 0x00u, 0x13u, 0x15u, 0x1fu, 0x21u, 0x114u, 0x120u, 0x80000014u, 0xffffffffu}) {
        SCOPED_TRACE(key);
        // Set again for each key, so one key's result cannot affect the next. The codes 0x114 and
        // 0x80000014 would match 0x14 if the key were cut down to a byte.
        SetSomeState();
        EXPECT_FALSE(mfd->ConsumeKeyBuffered(key));
        ExpectSomeState();
        // Not even the input box: opening it is a recorded call.
        EXPECT_TRUE(Calls().empty()) << recording::CallsText();
    }
}

enum class Effect { OpensBox, StepsMode, Nothing };

// The name also becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct ButtonRow {
    const char* name;
    int button;
    int event;
    Effect effect;
};
void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class ButtonPress : public DisplayInstance, public ::testing::WithParamInterface<ButtonRow> {};

// A button does what its key does, but only on the press (bit 0); no other
// bit of the event counts.
TEST_P(ButtonPress, ActsLikeItsKey) {
    const ButtonRow& row = GetParam();
    SetSomeState();
    const bool consumed = mfd->ConsumeButton(row.button, row.event);
    switch (row.effect) {
    case Effect::OpensBox:
        EXPECT_TRUE(consumed);
        ExpectBoxOpenedOnce();
        ExpectSomeState();
        break;
    case Effect::StepsMode:
        EXPECT_TRUE(consumed);
        // The state set above is HeadUp, so exactly one step gives HeadingUp; two would give
        // NorthUp.
        EXPECT_EQ(mfd->View().mode, DisplayMode::HeadingUp);
        EXPECT_EQ(mfd->View().targetBearing, kSomeBearing);
        EXPECT_TRUE(Calls().empty()) << recording::CallsText();
        break;
    case Effect::Nothing:
        EXPECT_FALSE(consumed);
        ExpectSomeState();
        EXPECT_TRUE(Calls().empty()) << recording::CallsText();
        break;
    }
}

// Bit 0 decides: 1, 3 (binary 11) and -1 (all bits set) act, while 0 and 2 (binary 10) do not.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPress,
    ::testing::Values(ButtonRow{"target_pressed", 0, 1, Effect::OpensBox},
                      ButtonRow{"target_pressed_other_bit", 0, 3, Effect::OpensBox},
                      ButtonRow{"target_all_bits", 0, -1, Effect::OpensBox},
                      ButtonRow{"mode_pressed", 1, 1, Effect::StepsMode},
                      ButtonRow{"mode_pressed_other_bit", 1, 3, Effect::StepsMode},
                      ButtonRow{"mode_all_bits", 1, -1, Effect::StepsMode},
                      ButtonRow{"target_released", 0, 0, Effect::Nothing},
                      ButtonRow{"target_other_bit_only", 0, 2, Effect::Nothing},
                      ButtonRow{"mode_released", 1, 0, Effect::Nothing},
                      ButtonRow{"mode_other_bit_only", 1, 2, Effect::Nothing},
                      ButtonRow{"button_2", 2, 1, Effect::Nothing},
                      ButtonRow{"button_3", 3, 1, Effect::Nothing},
                      ButtonRow{"button_minus_1", -1, 1, Effect::Nothing},
                      ButtonRow{"button_int_min", INT_MIN, 1, Effect::Nothing},
                      ButtonRow{"button_int_max", INT_MAX, 1, Effect::Nothing}),
    [](const ::testing::TestParamInfo<ButtonRow>& info) { return info.param.name; });

TEST_F(DisplayInstance, ButtonLabels) {
    struct Row {
        int button;
        const char* label;
    };
    // Indices outside 0 and 1, negative ones and the extremes of int included, must give a null
    // pointer and not an empty string.
    const Row rows[] = {{0, "TAR"},    {1, "DSP"},    {2, nullptr},       {3, nullptr},
                        {-1, nullptr}, {-2, nullptr}, {INT_MIN, nullptr}, {INT_MAX, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const char* label = mfd->ButtonLabel(row.button);
        if (row.label == nullptr)
            EXPECT_EQ(label, nullptr);
        else
            EXPECT_STREQ(label, row.label);
    }
}

// The host may keep the label and menu pointers; they must not point into
// the instance.
TEST_F(DisplayInstance, LabelsAndMenuOutliveTheInstance) {
    VantrelMFD* other = new VantrelMFD(100, 100, recording::OtherVessel());
    const char* label = other->ButtonLabel(1);
    const MFDBUTTONMENU* menu = nullptr;
    other->ButtonMenu(&menu);
    delete static_cast<MFD*>(other);

    EXPECT_STREQ(label, "DSP");
    // Compares addresses, not text: both instances must hand out the same string.
    EXPECT_EQ(label, mfd->ButtonLabel(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu[0].line1, "Target Bearing");
}

TEST_F(DisplayInstance, ButtonMenuWithoutAPlaceToWriteAnswersTwo) {
    recording::ClearCalls();
    // A null argument still yields the record count, without any host call.
    EXPECT_EQ(mfd->ButtonMenu(nullptr), 2);
    EXPECT_TRUE(Calls().empty());
}

// The mode button's menu line lists every mode of the table in the D key's
// order, each name with a hyphen for its blanks ("Heading-Up"), between two
// a comma and a blank.  The guide's menu table, held against the DLLs'
// answers by check_guide.py, pins the whole text.
std::string ModesAsTheMenuListsThem() {
    std::string line;
    for (const DisplayModeRow& row : kDisplayModes) {
        if (!line.empty()) line += ", ";
        std::string name = row.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        line += name;
    }
    return line;
}

TEST_F(DisplayInstance, ButtonMenuGivesTheTwoRecords) {
    // The host walks the records at the packed stride: two pointers and
    // one character.
    static_assert(sizeof(MFDBUTTONMENU) == 2 * sizeof(const char*) + 1, "packed records");

    const MFDBUTTONMENU sentinel = {"sentinel", "sentinel", '?'};
    const MFDBUTTONMENU* menu = &sentinel;
    EXPECT_EQ(mfd->ButtonMenu(&menu), 2);
    ASSERT_NE(menu, &sentinel);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu[0].line1, "Target Bearing");
    EXPECT_EQ(menu[0].line2, nullptr);
    EXPECT_EQ(menu[0].selchar, 'T');
    EXPECT_STREQ(menu[1].line1, "Display Mode");
    EXPECT_STREQ(menu[1].line2, ModesAsTheMenuListsThem().c_str());
    EXPECT_EQ(menu[1].selchar, 'D');
}

TEST_F(DisplayInstance, TwoInstancesKeepSeparateModes) {
    VantrelMFD* other = new VantrelMFD(250, 200, recording::FocusVessel());
    EXPECT_TRUE(other->ConsumeKeyBuffered(kKeyD));
    // The key and the button advance the same mode, so together they take this display two steps,
    // to HeadingUp.
    EXPECT_TRUE(other->ConsumeButton(1, 1));
    EXPECT_EQ(other->View().mode, DisplayMode::HeadingUp);
    EXPECT_EQ(mfd->View().mode, DisplayMode::NorthUp);

    // Were the mode shared, this press would step on from HeadingUp to NorthUp instead of reaching
    // HeadUp.
    EXPECT_TRUE(mfd->ConsumeKeyBuffered(kKeyD));
    EXPECT_EQ(mfd->View().mode, DisplayMode::HeadUp);
    EXPECT_EQ(other->View().mode, DisplayMode::HeadingUp);
    // Teardown deletes only the fixture's display, so this one must be freed here for the
    // allocation count to reach zero.
    delete static_cast<MFD*>(other);
}

}  // namespace
