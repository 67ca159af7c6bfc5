#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "display/Constants.h"
#include "display/ReadoutDegrees.h"
#include "nav/HeadBearing.h"
#include "nav/Matrix3.h"
#include "standins/scenario/AttitudeModel.h"

namespace {

constexpr double kPiFull = 3.141592653589793;
constexpr double kAngleTolerance = 1e-9;  // radians; the model is ours, so this is generous

double Radians(double degrees) { return degrees * kPiFull / 180.0; }

// The smallest turn from b to a, so that -pi and +pi count as the same.
double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPiFull)); }

// The head line of the readout panel for a bearing in radians.
std::string HeadReadout(double bearing) {
    char text[64];
    std::snprintf(text, sizeof text, "Head-Brg: %.2lf",
                  FoldBearingDegrees(RadiansToDegrees(bearing)));
    return text;
}

MATRIX3 Identity() { return MATRIX3{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

// The planet's axis tipped 23.44 degrees toward the global z axis, and that
// tilt turned about the global y axis by `node` radians.
MATRIX3 EarthLike(double node) {
    const double t = Radians(23.44);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ct = std::cos(t), st = std::sin(t);
    // (turn about y) * (tilt about x)
    return MATRIX3{{cn, sn * st, sn * ct, 0, ct, -st, -sn, cn * st, cn * ct}};
}

// A global vector laid into the horizon at a place, the way the display
// does it, with the vertical part too.
struct HorizonParts {
    double up, north, east;
};

HorizonParts LayIntoHorizon(const SurfacePlace& place, const VECTOR3& v) {
    const MATRIX3 inverse = InvertMatrix3(place.obliquity);
    const double wx = (inverse.m11 * v.x + inverse.m12 * v.y) + inverse.m13 * v.z;
    const double wy = (inverse.m21 * v.x + inverse.m22 * v.y) + inverse.m23 * v.z;
    const double wz = (inverse.m31 * v.x + inverse.m32 * v.y) + inverse.m33 * v.z;
    const double turn = place.planetRotation + place.longitude;
    const double x = std::cos(turn) * wx + std::sin(turn) * wz;
    const double z = -std::sin(turn) * wx + std::cos(turn) * wz;
    const double sl = std::sin(place.latitude), cl = std::cos(place.latitude);
    return {cl * x + sl * wy, -sl * x + cl * wy, z};
}

VECTOR3 Column(const MATRIX3& m, int column) {
    return VECTOR3{{m.data[column], m.data[3 + column], m.data[6 + column]}};
}

double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct AttitudeRow {
    const char* name;
    MATRIX3 obliquity;
    double planetRotation;                             // radians
    double longitude, latitude, heading, pitch, bank;  // degrees
};

void PrintTo(const AttitudeRow& row, std::ostream* os) { *os << row.name; }

SurfacePlace PlaceOf(const AttitudeRow& row) {
    return SurfacePlace{row.obliquity, row.planetRotation, Radians(row.longitude),
                        Radians(row.latitude)};
}

Attitude AttitudeOf(const AttitudeRow& row) {
    return Attitude{Radians(row.heading), Radians(row.pitch), Radians(row.bank)};
}

class AttitudeModelTable : public ::testing::TestWithParam<AttitudeRow> {};

// What the display reads off the matrix is the head direction the model
// meant, down to the text of the head line.
TEST_P(AttitudeModelTable, DisplayReadsTheModelsHeadDirection) {
    const AttitudeRow& row = GetParam();
    const SurfacePlace place = PlaceOf(row);
    const Attitude attitude = AttitudeOf(row);

    HeadingInputs in = {};
    in.rotation = RotationMatrixFor(place, attitude);
    in.obliquity = place.obliquity;
    in.longitude = place.longitude;
    in.latitude = place.latitude;
    in.planetRotation = place.planetRotation;
    const double displayed = HeadBearingFrom(in);
    const double modelled = HeadDirection(attitude);

    EXPECT_LE(AngleBetween(displayed, modelled), kAngleTolerance)
        << "display " << displayed << ", model " << modelled;
    EXPECT_GE(modelled, -kPiFull);
    EXPECT_LE(modelled, kPiFull);
    EXPECT_EQ(HeadReadout(displayed), HeadReadout(modelled));
}

// Pitch and heading read back off the nose column, laid into the horizon
// the way the display lays the head axis.
TEST_P(AttitudeModelTable, NoseHasTheHeadingAndPitch) {
    const AttitudeRow& row = GetParam();
    const SurfacePlace place = PlaceOf(row);
    const Attitude attitude = AttitudeOf(row);
    const HorizonParts nose = LayIntoHorizon(place, Column(RotationMatrixFor(place, attitude), 2));

    const double level = std::hypot(nose.north, nose.east);
    EXPECT_NEAR(std::atan2(nose.up, level), attitude.pitch, kAngleTolerance);
    if (row.pitch < 90.0) {
        EXPECT_LE(AngleBetween(std::atan2(nose.east, nose.north), attitude.heading),
                  kAngleTolerance);
    } else {
        // Standing on its tail, the nose is the local vertical.
        EXPECT_NEAR(nose.up, 1.0, 1e-15);
        EXPECT_NEAR(level, 0.0, 1e-15);
        const HorizonFrame frame = HorizonFrameAt(place);
        const VECTOR3 axis = Column(RotationMatrixFor(place, attitude), 2);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(axis.data[i], frame.up.data[i], 1e-15);
    }
}

// Orthonormal and a proper rotation: the right axis completes head and
// nose the way the host's frames are built (x = y cross z).
TEST_P(AttitudeModelTable, MatrixIsARotation) {
    const AttitudeRow& row = GetParam();
    const MATRIX3 m = RotationMatrixFor(PlaceOf(row), AttitudeOf(row));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(Dot(Column(m, i), Column(m, j)), i == j ? 1.0 : 0.0, 1e-15)
                << "columns " << i << " and " << j;
    const double det = m.m11 * (m.m22 * m.m33 - m.m23 * m.m32) -
                       m.m12 * (m.m21 * m.m33 - m.m23 * m.m31) +
                       m.m13 * (m.m21 * m.m32 - m.m22 * m.m31);
    EXPECT_NEAR(det, 1.0, 1e-15);
}

constexpr double kEarthTurn = 4.2;  // radians of planet rotation

// A vessel lying level with its wings level has a vertical head axis and no
// head bearing at all, so those rows bank a little.
INSTANTIATE_TEST_SUITE_P(
    Attitudes, AttitudeModelTable,
    ::testing::Values(
        AttitudeRow{"equator_identity", Identity(), 0, 0, 0, 30, 80, 0},
        AttitudeRow{"pad_north", EarthLike(0), kEarthTurn, -80.6, 28.5, 0, 90, 0},
        AttitudeRow{"pad_east", EarthLike(0), kEarthTurn, -80.6, 28.5, 90, 90, 0},
        AttitudeRow{"pad_south", EarthLike(0), kEarthTurn, -80.6, 28.5, 180, 90, 0},
        AttitudeRow{"pad_minus_180", EarthLike(0), kEarthTurn, -80.6, 28.5, -180, 90, 0},
        AttitudeRow{"pad_just_below_360", EarthLike(0), kEarthTurn, -80.6, 28.5, 359.99, 90, 0},
        AttitudeRow{"pad_360", EarthLike(0), kEarthTurn, -80.6, 28.5, 360, 90, 0},
        AttitudeRow{"pad_banked", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 120, 90, 35},
        // Head just either side of north: the fold shows both as 0.00.
        AttitudeRow{"head_just_east_of_north", EarthLike(0), kEarthTurn, -80.6, 28.5, 180.004, 80,
                    0},
        AttitudeRow{"head_just_west_of_north", EarthLike(0), kEarthTurn, -80.6, 28.5, 179.996, 80,
                    0},
        AttitudeRow{"head_south", EarthLike(0), kEarthTurn, -80.6, 28.5, 0, 80, 0},
        AttitudeRow{"climb", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 45, 75, 0},
        AttitudeRow{"climb_banked_right", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 135, 70, 15},
        AttitudeRow{"climb_banked_left", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 135, 70, -30},
        AttitudeRow{"shallow", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 200, 30, -5},
        AttitudeRow{"level_banked", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 270, 0, 20},
        AttitudeRow{"nose_down", EarthLike(0.7), kEarthTurn, 45.9, 5.2, 10, -40, 5},
        AttitudeRow{"far_north", EarthLike(0), kEarthTurn, 15.6, 78.2, 10, 85, 0},
        AttitudeRow{"far_south", EarthLike(0), kEarthTurn, 166.7, -77.8, 300, 60.5, 10},
        AttitudeRow{"north_pole", EarthLike(0), kEarthTurn, 0, 90, 0, 80, 0},
        AttitudeRow{"turn_beyond_two_pi", EarthLike(2.0), 20.0, 170, -12, 250, 88, 0}),
    [](const ::testing::TestParamInfo<AttitudeRow>& info) { return info.param.name; });

// The conventions themselves, which the round trip cannot see: the head
// axis stands above the nose, and a positive bank leans it to the right.
TEST(AttitudeModel, HeadDirectionFollowsTheStatedConventions) {
    struct Case {
        double heading, pitch, bank;  // degrees
        double head;                  // expected head direction, degrees
    };
    const Case cases[] = {
        {0, 90, 0, 180},    // on the pad, facing north: head to the south
        {30, 80, 0, -150},  // climbing toward 30: head toward 210
        {0, 90, 10, 170},   // banked right: the head swings toward the east
        {0, 0, 90, 90},     // level, right wing straight down: head to the east
        {90, 0, -90, 0},    // level toward the east, left wing down: head to the north
        {0, -45, 0, 0},     // nose below the horizon: the head leans forward
    };
    for (const Case& c : cases) {
        const double head = HeadDirection({Radians(c.heading), Radians(c.pitch), Radians(c.bank)});
        EXPECT_LE(AngleBetween(head, Radians(c.head)), kAngleTolerance)
            << "heading " << c.heading << " pitch " << c.pitch << " bank " << c.bank;
    }
}

// Facing east on a level path with wings level, the right wing points south.
TEST(AttitudeModel, RightAxisPointsToTheRightWing) {
    const SurfacePlace place = {EarthLike(0.7), kEarthTurn, Radians(45.9), Radians(5.2)};
    const MATRIX3 m = RotationMatrixFor(place, {Radians(90), 0, 0});
    const HorizonParts right = LayIntoHorizon(place, Column(m, 0));
    EXPECT_NEAR(right.up, 0.0, 1e-15);
    EXPECT_NEAR(right.north, -1.0, 1e-15);
    EXPECT_NEAR(right.east, 0.0, 1e-15);
}

}  // namespace
