#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/HeadBearing.h"
#include "nav/Matrix3.h"
#include "standins/recording/RecordingHost.h"

namespace {

constexpr double kPiFull = 3.141592653589793;

MATRIX3 Identity() { return MATRIX3{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

// R with the given head vector as its middle column; the other columns are
// finite filler that must not matter.
MATRIX3 WithHead(double x, double y, double z) {
    return MATRIX3{{0.7, x, -2, 3, y, 0.1, -1, z, 5}};
}

struct BearingRow {
    const char* name;
    MATRIX3 obliquity;
    double longitude, latitude, rotation;
    double hx, hy, hz;
    double expected;  // radians, to the digits given
    double tolerance;
};

class HeadBearingTable : public ::testing::TestWithParam<BearingRow> {};

TEST_P(HeadBearingTable, GivesTheExpectedBearing) {
    const BearingRow& row = GetParam();
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    focus.obliquity = row.obliquity;
    focus.longitude = row.longitude;
    focus.latitude = row.latitude;
    focus.planetRotation = row.rotation;
    focus.rotation = WithHead(row.hx, row.hy, row.hz);
    EXPECT_NEAR(ComputeHeadBearing(), row.expected, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Attitudes, HeadBearingTable,
    ::testing::Values(
        BearingRow{"east", Identity(), 0, 0, 0, 0, 0, 1, 1.5707963268, 5e-11},
        BearingRow{"north", Identity(), 0, 0, 0, 0, 1, 0, 0.0, 0.0},
        BearingRow{"west", Identity(), 0, 0, 0, 0, 0, -1, -1.5707963268, 5e-11},
        BearingRow{"south", Identity(), 0, 0, 0, 0, -1, 0, kPiFull, 0.0},
        BearingRow{"turned_planet", Identity(), 0, 0, kPiFull / 2, 1, 0, 0, -1.5707963268, 5e-11},
        BearingRow{"general", Identity(), 0.3, 0.6, 0.2, 0.2, 0.5, -0.8, -0.9843922456, 5e-11},
        BearingRow{"inverse_not_transpose", MATRIX3{{1, 0, 0, 0, 1, 0.5, 0, 0, 1}}, 0, 0, 0, 0, 1,
                   1, 1.1071487178, 5e-11},
        BearingRow{"tilted_planet", MATRIX3{{1, 0, 0, 0, 0.9175, -0.3978, 0, 0.3978, 0.9175}},
                   -1.4068, 0.4974, 2.0, 0.3, -0.4, 0.866, 2.1333693335, 5e-11},
        // The module inverts what the host gives; handed the inverse of the
        // transpose, it works with the transpose of inverse_not_transpose's
        // matrix and lands where a transposing implementation would.
        BearingRow{"transpose_instead", MATRIX3{{1, 0, 0, 0, 1, 0, 0, -0.5, 1}}, 0, 0, 0, 0, 1, 1,
                   0.9827937232, 5e-11},
        BearingRow{"singular_obliquity", MATRIX3{{0, 0, 0, 0, 0, 0, 0, 0, 0}}, 0.5, 0.4, 1.0, 0.3,
                   -0.4, 0.866, 0.0, 0.0},
        BearingRow{"head_vertical", Identity(), 0, 0, 0, 1, 0, 0, 0.0, 0.0},
        // Only the sine and cosine of the turn are used: no folding needed.
        BearingRow{"turn_beyond_two_pi", Identity(), 4 * kPiFull, 0, kPiFull / 2, 1, 0, 0,
                   -1.5707963268, 5e-11},
        BearingRow{"turn_below_minus_two_pi", Identity(), -6 * kPiFull, 0, kPiFull / 2, 1, 0, 0,
                   -1.5707963268, 5e-11}),
    [](const ::testing::TestParamInfo<BearingRow>& info) { return info.param.name; });

// A head axis due south gives +pi, never -pi: the signs of the zero east
// component come out positive.
TEST(HeadBearing, SouthIsPlusPi) {
    recording::Reset();
    recording::Focus().rotation = WithHead(0, -1, 0);
    const double bearing = ComputeHeadBearing();
    EXPECT_EQ(bearing, kPiFull);
    EXPECT_FALSE(std::signbit(bearing));
}

TEST(HeadBearing, AsksTheHostInOrder) {
    recording::Reset();
    ComputeHeadBearing();
    const std::vector<std::string> expected = {
        "oapiGetFocusInterface()",
        "focusvessel.GetSurfaceRef()",
        "oapiGetPlanetObliquityMatrix(planet)",
        "focusvessel.GetEquPos()",
        "focusvessel.GetRotationMatrix()",
        "oapiGetPlanetCurrentRotation(planet)",
    };
    EXPECT_EQ(recording::Calls(), expected);
}

// The distance from the planet's centre is asked for and then ignored,
// however wild it is.
TEST(HeadBearing, DistanceHasNoInfluence) {
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    focus.longitude = 0.3;
    focus.latitude = 0.6;
    focus.planetRotation = 0.2;
    focus.rotation = WithHead(0.2, 0.5, -0.8);
    const double reference = ComputeHeadBearing();
    for (double radius : {0.0, -1.0, 1e300, HUGE_VAL, std::nan("")}) {
        focus.radius = radius;
        EXPECT_EQ(ComputeHeadBearing(), reference) << "radius " << radius;
    }
}

// A host that reports failure and writes no outputs: the inputs stay as the
// module initialised them (all zeros), and the bearing is a plain 0.
TEST(HeadBearing, HostThatWritesNothingGivesZero) {
    recording::Reset();
    recording::FocusState& focus = recording::Focus();
    focus.rotation = WithHead(0.2, 0.5, -0.8);
    focus.longitude = 0.3;
    focus.writeNothing = true;
    const double bearing = ComputeHeadBearing();
    EXPECT_EQ(bearing, 0.0);
    EXPECT_FALSE(std::signbit(bearing));
}

}  // namespace
