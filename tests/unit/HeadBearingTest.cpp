#include <gtest/gtest.h>

#include "nav/HeadBearing.h"
#include "nav/Matrix3.h"
#include "testhost/TestHost.h"

namespace {

constexpr double kPiFull = 3.141592653589793;

MATRIX3 Identity() { return MATRIX3{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

// R with the given head vector as its middle column; the other columns are
// finite filler that must not matter.
MATRIX3 WithHead(double x, double y, double z) { return MATRIX3{{0.7, x, -2, 3, y, 0.1, -1, z, 5}}; }

struct BearingRow {
    const char* name;
    MATRIX3 obliquity;
    double longitude, latitude, rotation;
    double hx, hy, hz;
    double expected;  // radians, to the digits given
    double tolerance;
};

class HeadBearingTable : public ::testing::TestWithParam<BearingRow> {};

TEST_P(HeadBearingTable, MatchesWorkedExample) {
    const BearingRow& row = GetParam();
    testhost::Reset();
    testhost::FocusState& focus = testhost::Focus();
    focus.obliquity = row.obliquity;
    focus.longitude = row.longitude;
    focus.latitude = row.latitude;
    focus.planetRotation = row.rotation;
    focus.rotation = WithHead(row.hx, row.hy, row.hz);
    EXPECT_NEAR(ComputeHeadBearing(), row.expected, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, HeadBearingTable,
    ::testing::Values(
        BearingRow{"east", Identity(), 0, 0, 0, 0, 0, 1, 1.5707963268, 5e-11},
        BearingRow{"north", Identity(), 0, 0, 0, 0, 1, 0, 0.0, 0.0},
        BearingRow{"west", Identity(), 0, 0, 0, 0, 0, -1, -1.5707963268, 5e-11},
        BearingRow{"south", Identity(), 0, 0, 0, 0, -1, 0, kPiFull, 0.0},
        BearingRow{"turned_planet", Identity(), 0, 0, kPiFull / 2, 1, 0, 0, -1.5707963268, 5e-11},
        BearingRow{"general", Identity(), 0.3, 0.6, 0.2, 0.2, 0.5, -0.8, -0.9843922456, 5e-11},
        BearingRow{"inverse_not_transpose", MATRIX3{{1, 0, 0, 0, 1, 0.5, 0, 0, 1}}, 0, 0, 0, 0,
                   1, 1, 1.1071487178, 5e-11},
        BearingRow{"tilted_planet", MATRIX3{{1, 0, 0, 0, 0.9175, -0.3978, 0, 0.3978, 0.9175}},
                   -1.4068, 0.4974, 2.0, 0.3, -0.4, 0.866, 2.1333693335, 5e-11}),
    [](const ::testing::TestParamInfo<BearingRow>& info) { return info.param.name; });

}  // namespace
