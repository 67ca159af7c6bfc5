#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/TestDisplay.h"

namespace {

// The bearings below are degrees / 360 * 2 * pi with the display's
// 15-digit pi, left to right, each operation rounded once to the nearest
// double: worked out in exact rational arithmetic, not by this formula in
// C++.  123 degrees, the bearing the box held before each entry:
const double kPrevious = 2.1467549799530232;

struct EntryRow {
    const char* name;
    const char* text;
    bool accepted;
    double bearing;  // after the entry; kPrevious when refused
};
void PrintTo(const EntryRow& row, std::ostream* os) { *os << '"' << row.text << '"'; }

class TargetEntry : public ::testing::TestWithParam<EntryRow> {
  protected:
    void SetUp() override {
        recording::Reset();
        mfd = new VantrelMFD(250, 200, recording::FocusVessel());
        ASSERT_TRUE(mfd->ConsumeKeyBuffered(0x14));
        ASSERT_TRUE(recording::TypeEntry("123"));
        ASSERT_EQ(mfd->View().targetBearing, kPrevious);
        // Enter closed the box; the entry under test goes into a new one.
        ASSERT_TRUE(mfd->ConsumeKeyBuffered(0x14));
        recording::ClearCalls();
    }
    void TearDown() override { delete static_cast<MFD*>(mfd); }

    VantrelMFD* mfd = nullptr;
};

TEST_P(TargetEntry, StoresTheBearingOrKeepsThePrevious) {
    const EntryRow& row = GetParam();
    EXPECT_EQ(recording::TypeEntry(row.text), row.accepted);
    EXPECT_EQ(mfd->View().targetBearing, row.bearing);
    EXPECT_EQ(mfd->View().mode, DisplayMode::NorthUp);
    // An entry asks nothing of the host; it shows at the next redraw.
    EXPECT_TRUE(recording::Calls().empty()) << recording::CallsText();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TargetEntry,
    ::testing::Values(
        EntryRow{"east", "90", true, 1.570796326794895},
        EntryRow{"full_turn", "360", true, 6.28318530717958}, EntryRow{"north", "0", true, 0.0},
        EntryRow{"south", "180", true, 3.14159265358979},
        // The order of the operations shows in the last bit for these.
        EntryRow{"nine", "9", true, 0.15707963267948952},
        EntryRow{"thirty", "30", true, 0.52359877559829826},
        EntryRow{"tenth", "0.1", true, 0.0017453292519943279},
        EntryRow{"largest_below_fold", "359.99", true, 6.2830107742543806},
        EntryRow{"below_zero", "-0.5", false, kPrevious},
        EntryRow{"hair_below_zero", "-0.0000001", false, kPrevious},
        EntryRow{"above_full_turn", "361", false, kPrevious},
        EntryRow{"hair_above_full_turn", "360.0000000001", false, kPrevious},
        // Closer to 360 than a double can tell: it is 360.
        EntryRow{"reads_as_360", "360.00000000000001", true, 6.28318530717958},
        EntryRow{"full_turn_scaled_down", "3600e-1", true, 6.28318530717958},
        EntryRow{"full_turn_scaled_up", "0.36e3", true, 6.28318530717958},
        EntryRow{"empty", "", true, 0.0}, EntryRow{"letters", "abc", true, 0.0},
        EntryRow{"blanks_number_letters", "  45xyz", true, 0.7853981633974475},
        EntryRow{"leading_control_space", "\t\n\v\f\r 90", true, 1.570796326794895},
        EntryRow{"plus_sign", "+90", true, 1.570796326794895},
        EntryRow{"trailing_point", "90.", true, 1.570796326794895},
        EntryRow{"leading_zeros", "00090", true, 1.570796326794895},
        EntryRow{"point_first_with_exponent", ".5e2", true, 0.87266462599716388},
        EntryRow{"capital_exponent", "4.5E1", true, 0.7853981633974475},
        EntryRow{"bare_exponent_mark", "1e", true, 0.017453292519943278},
        EntryRow{"exponent_sign_only", "1e+", true, 0.017453292519943278},
        EntryRow{"inner_blank_ends_number", "9 0", true, 0.15707963267948952},
        EntryRow{"comma_is_no_decimal_point", "90,5", true, 1.570796326794895},
        EntryRow{"lone_point", ".", true, 0.0}, EntryRow{"lone_minus", "-", true, 0.0},
        EntryRow{"exponent_without_digits", "e5", true, 0.0},
        // Hexadecimal and the words are not numbers: what precedes them is.
        EntryRow{"hexadecimal", "0x10", true, 0.0},
        EntryRow{"hexadecimal_float", "0x1p3", true, 0.0}, EntryRow{"inf", "inf", true, 0.0},
        EntryRow{"infinity", "infinity", true, 0.0}, EntryRow{"capital_inf", "INF", true, 0.0},
        EntryRow{"nan", "nan", true, 0.0}, EntryRow{"minus_nan", "-nan", true, 0.0},
        EntryRow{"nan_with_payload", "nan(123)", true, 0.0},
        EntryRow{"too_large_for_a_double", "1e400", false, kPrevious},
        EntryRow{"too_large_negative", "-1e400", false, kPrevious},
        EntryRow{"huge_exponent", "1e999999999999", false, kPrevious},
        // Exponents too long for 64 bits, which would wrap to 2 and to 0.
        EntryRow{"exponent_two_to_the_64_plus_2", "1e18446744073709551618", false, kPrevious},
        EntryRow{"negative_exponent_two_to_the_64", "90e-18446744073709551616", true, 0.0},
        EntryRow{"too_small_for_a_double", "1e-400", true, 0.0}),
    [](const ::testing::TestParamInfo<EntryRow>& info) { return info.param.name; });

class TargetBox : public ::testing::Test {
  protected:
    void SetUp() override { recording::Reset(); }
    void TearDown() override {
        EXPECT_EQ(recording::LiveAllocations(), 0);
        EXPECT_TRUE(recording::Faults().empty()) << testing::PrintToString(recording::Faults());
    }
};

// "-0" is accepted as north; whatever sign the stored zero carries, the
// display must show it exactly as an entry of 0.
TEST_F(TargetBox, MinusZeroShowsLikeZero) {
    auto drawnAfter = [](const char* text) {
        recording::Reset();
        VantrelMFD* mfd = new VantrelMFD(250, 200, recording::FocusVessel());
        mfd->ConsumeKeyBuffered(0x14);
        EXPECT_TRUE(recording::TypeEntry(text));
        EXPECT_EQ(mfd->View().targetBearing, 0.0);
        recording::ClearCalls();
        mfd->Update(recording::NewDeviceContext());
        const std::string drawn = recording::CallsText();
        delete static_cast<MFD*>(mfd);
        return drawn;
    };
    const std::string zero = drawnAfter("0");
    const std::string minusZero = drawnAfter("-0");
    EXPECT_NE(zero.find("Target:   0.00"), std::string::npos) << zero;
    EXPECT_EQ(minusZero, zero);
}

// The host may answer the box after its display has gone (the host's
// source: the dialog stays open when its MFD closes, and Enter then calls
// the callback with the closed display's user data).
TEST_F(TargetBox, EntryForADestroyedInstanceIsRefused) {
    VantrelMFD* gone = new VantrelMFD(250, 200, recording::FocusVessel());
    VantrelMFD* staying = new VantrelMFD(250, 200, recording::FocusVessel());
    ASSERT_TRUE(gone->ConsumeKeyBuffered(0x14));
    delete static_cast<MFD*>(gone);

    recording::ClearCalls();
    EXPECT_FALSE(recording::TypeEntry("90"));
    EXPECT_TRUE(recording::Calls().empty()) << recording::CallsText();
    EXPECT_EQ(staying->View().targetBearing, 0.0);
    delete static_cast<MFD*>(staying);
}

// A display opened after the box's own display closed may be given the same
// address; the late entry must not land on it.
TEST_F(TargetBox, EntryForAReplacedInstanceIsRefused) {
    VantrelMFD* gone = new VantrelMFD(250, 200, recording::FocusVessel());
    ASSERT_TRUE(gone->ConsumeKeyBuffered(0x14));
    const InputBox staleBox = recording::LastInputBox();
    recording::ReuseNextFreedBlock();
    delete static_cast<MFD*>(gone);
    VantrelMFD* successor = new VantrelMFD(250, 200, recording::FocusVessel());
    ASSERT_EQ(static_cast<void*>(successor), staleBox.userData) << "the block was not reused";

    recording::ClearCalls();
    char entry[] = "90";
    EXPECT_FALSE(staleBox.callback(nullptr, entry, staleBox.userData));
    EXPECT_TRUE(recording::Calls().empty()) << recording::CallsText();
    EXPECT_EQ(successor->View().targetBearing, 0.0);

    // Once the new display opens a box of its own, its entries count.
    ASSERT_TRUE(successor->ConsumeKeyBuffered(0x14));
    EXPECT_TRUE(recording::TypeEntry("90"));
    EXPECT_EQ(successor->View().targetBearing, 1.570796326794895);
    delete static_cast<MFD*>(successor);
}

// Closing displays in any order keeps every other one reachable by its
// box.  The newest display takes the block of a closed middle one, then
// the oldest closes: an oldest display still linked back to the freed
// middle one would cut the newest off from the one in between.
TEST_F(TargetBox, EntryReachesADisplayWhoseNeighboursClosed) {
    VantrelMFD* oldest = new VantrelMFD(250, 200, recording::FocusVessel());
    VantrelMFD* middle = new VantrelMFD(250, 200, recording::FocusVessel());
    VantrelMFD* waiting = new VantrelMFD(250, 200, recording::FocusVessel());
    recording::ReuseNextFreedBlock();
    delete static_cast<MFD*>(middle);
    VantrelMFD* newest = new VantrelMFD(250, 200, recording::FocusVessel());
    ASSERT_TRUE(recording::KeptBlockReused()) << "the block was not reused";
    ASSERT_TRUE(waiting->ConsumeKeyBuffered(0x14));
    delete static_cast<MFD*>(oldest);

    EXPECT_TRUE(recording::TypeEntry("90"));
    EXPECT_EQ(waiting->View().targetBearing, 1.570796326794895);
    ASSERT_TRUE(newest->ConsumeKeyBuffered(0x14));
    EXPECT_TRUE(recording::TypeEntry("180"));
    EXPECT_EQ(newest->View().targetBearing, 3.14159265358979);
    delete static_cast<MFD*>(waiting);
    delete static_cast<MFD*>(newest);
}

TEST_F(TargetBox, EachBoxWritesOnlyTheInstanceThatOpenedIt) {
    VantrelMFD* a = new VantrelMFD(250, 200, recording::FocusVessel());
    VantrelMFD* b = new VantrelMFD(250, 200, recording::FocusVessel());

    ASSERT_TRUE(a->ConsumeButton(0, 1));
    const InputBox boxOfA = recording::LastInputBox();
    ASSERT_TRUE(b->ConsumeKeyBuffered(0x14));
    b->ConsumeKeyBuffered(0x20);

    // B's box is the last one opened; A's box can still answer.
    EXPECT_TRUE(recording::TypeEntry("180"));
    char entry[] = "90";
    EXPECT_TRUE(boxOfA.callback(nullptr, entry, boxOfA.userData));

    EXPECT_EQ(a->View().targetBearing, 1.570796326794895);
    EXPECT_EQ(b->View().targetBearing, 3.14159265358979);
    EXPECT_EQ(a->View().mode, DisplayMode::NorthUp);
    EXPECT_EQ(b->View().mode, DisplayMode::HeadUp);

    // A refused entry for B leaves both as they are.
    ASSERT_TRUE(b->ConsumeKeyBuffered(0x14));
    EXPECT_FALSE(recording::TypeEntry("400"));
    EXPECT_EQ(a->View().targetBearing, 1.570796326794895);
    EXPECT_EQ(b->View().targetBearing, 3.14159265358979);

    delete static_cast<MFD*>(a);
    delete static_cast<MFD*>(b);
}

// Enter closes the box whether the entry was taken or refused, and Esc
// closes it without a call: a second Enter finds no box and writes nothing
// (the host's source, of current builds' dialog, the recording host's
// default: Enter or OK calls the callback and closes the dialog whatever it
// answers; Esc or Cancel closes it without a call).
TEST_F(TargetBox, EnterAndEscCloseTheBox) {
    struct Row {
        const char* name;
        const char* first;  // null: Esc
        bool firstTaken;
        double bearing;  // after the second Enter, which finds no box
    };
    const Row rows[] = {
        {"accepted", "90", true, 1.570796326794895},
        {"refused", "400", false, 0.0},
        {"escaped", nullptr, false, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        recording::Reset();
        VantrelMFD* mfd = new VantrelMFD(250, 200, recording::FocusVessel());
        ASSERT_TRUE(mfd->ConsumeKeyBuffered(0x14));
        ASSERT_TRUE(recording::LastInputBox().open);
        if (row.first != nullptr)
            EXPECT_EQ(recording::TypeEntry(row.first), row.firstTaken);
        else
            EXPECT_TRUE(recording::CancelEntry());
        EXPECT_FALSE(recording::LastInputBox().open);
        recording::ClearCalls();
        EXPECT_FALSE(recording::TypeEntry("180"));
        EXPECT_FALSE(recording::CancelEntry());
        EXPECT_TRUE(recording::Calls().empty()) << recording::CallsText();
        EXPECT_EQ(mfd->View().targetBearing, row.bearing);
        delete static_cast<MFD*>(mfd);
    }
}

}  // namespace
