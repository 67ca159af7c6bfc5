// The showcase ascent's model: a real launcher's flight, held to the
// physics it models (the pad, the programme, the orbit it reaches, energy
// kept in the coast, the altitude as the vertical speed's integral) and to
// the limits its guidance keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "standins/ascent/AscentModel.h"
#include "standins/scenario/AttitudeModel.h"

namespace {

constexpr double kMu = 3.986e14;
constexpr double kStep = 1.0 / kAscentSamplesPerSecond;

double Time(int index) { return index * kStep; }

// The head bearing the attitude model gives the sample, degrees 0..360.
double HeadBearing(const AscentSample& s) {
    const Attitude a = {s.heading * kHostRadiansPerDegree, s.pitch * kHostRadiansPerDegree,
                        s.bank * kHostRadiansPerDegree};
    double degrees = HeadDirection(a) * kHostDegreesPerRadian;
    if (degrees < 0) degrees += 360;
    return degrees;
}

double Turn(double from, double to) {
    double d = to - from;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TEST(AscentModel, StandsOnThePadUntilIgnition) {
    const AscentSummary summary = AscentSummaryOfFlight();
    EXPECT_EQ(summary.events.ignition, 10.0);
    for (int i = 0; Time(i) <= summary.events.ignition; ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        EXPECT_EQ(s.altitude, 47.361) << i;
        EXPECT_EQ(s.verticalSpeed, 0.0) << i;
        EXPECT_EQ(s.pitch, 90.0) << i;
        EXPECT_EQ(s.heading, 180.57) << i;
        EXPECT_NEAR(s.latitude, 28.6270927, 1e-9) << i;
        EXPECT_NEAR(s.longitude, -80.6208630, 1e-9) << i;
        EXPECT_NEAR(HeadBearing(s), 0.57, 1e-9) << i;
    }
    // The Earth turns under it: 7.292e-5 rad/s.
    EXPECT_NEAR(AscentSampleAtIndex(250).planetRotation, 10.0 * 7.292e-5 * 57.29577951308232,
                1e-12);
}

TEST(AscentModel, FliesItsProgrammeInOrder) {
    const AscentEvents e = AscentSummaryOfFlight().events;
    EXPECT_EQ(e.rollStart, 13.0);
    // From the pad's head bearing, 0.57, the short way to 225: 135.57
    // degrees at the roll rate.
    EXPECT_NEAR(e.rollEnd, 13.0 + 135.57 / kAscentRollRate, 1e-9);
    EXPECT_NEAR(e.pitchOverStart, 25.0, kStep / 2);
    EXPECT_GT(e.gravityTurn, e.pitchOverStart);
    // The first stage's 410 t at its vacuum mass flow, 2721 kg/s, takes
    // 150.7 s; it throttles back near burn-out, so it takes a little longer.
    EXPECT_GT(e.stageSeparation, e.ignition + 150.7);
    EXPECT_LT(e.stageSeparation, e.ignition + 165.0);
    EXPECT_NEAR(e.secondIgnition, e.stageSeparation + 4.0, kStep / 2);
    EXPECT_GT(e.cutOff, e.secondIgnition);
    EXPECT_LT(e.cutOff, kAscentSeconds);
}

TEST(AscentModel, CutsOffInALowOrbit) {
    const AscentSummary s = AscentSummaryOfFlight();
    EXPECT_GE(s.cutOffPerigee, 185e3);
    EXPECT_LE(s.cutOffApogee, 400e3);
    EXPECT_GT(s.secondStagePropellantLeft, 0.0);
    EXPECT_LT(s.secondStagePropellantLeft, 96000.0);
    // The orbit's own energy, from its perigee and apogee, is the energy of
    // the state at cut-off (vis-viva).
    const double a = 6.371e6 + (s.cutOffPerigee + s.cutOffApogee) / 2;
    EXPECT_NEAR(s.cutOffSpeed * s.cutOffSpeed / 2 - kMu / s.cutOffRadius, -kMu / (2 * a),
                1e-6 * kMu / (2 * a));
    // In the coast nothing but gravity acts: the energy at the end is the
    // energy at cut-off.
    const double cut = s.cutOffSpeed * s.cutOffSpeed / 2 - kMu / s.cutOffRadius;
    const double end = s.endSpeed * s.endSpeed / 2 - kMu / s.endRadius;
    EXPECT_NEAR(end, cut, 1e-7 * std::fabs(cut));
}

TEST(AscentModel, StaysWithinARealLaunchersLimits) {
    const AscentSummary s = AscentSummaryOfFlight();
    EXPECT_LE(s.highestAltitude, 400e3);
    EXPECT_LT(s.mostVerticalSpeed, 3000.0);
    // Max-Q of a launcher of this class, a minute or so into the flight.
    EXPECT_GT(s.mostDynamicPressure, 20e3);
    EXPECT_LT(s.mostDynamicPressure, 50e3);
    EXPECT_GT(s.mostDynamicPressureTime, 60.0);
    EXPECT_LT(s.mostDynamicPressureTime, 100.0);
    EXPECT_LE(s.mostAcceleration, 4.5 * 9.80665 * (1 + 1e-12));
}

// Sample to sample: the altitude is the vertical speed's integral, the
// nose turns no faster than the guidance allows and falls until it first
// reaches the horizon, and the head bearing moves without a jump.
TEST(AscentModel, MovesSmoothlyFromSampleToSample) {
    bool level = false;
    for (int i = 1; i < AscentSampleCount(); ++i) {
        const AscentSample& a = AscentSampleAtIndex(i - 1);
        const AscentSample& b = AscentSampleAtIndex(i);
        const double trapezoid = (a.verticalSpeed + b.verticalSpeed) / 2 * kStep;
        ASSERT_NEAR(b.altitude - a.altitude, trapezoid, 1e-3) << "at " << Time(i);
        ASSERT_LE(std::fabs(b.pitch - a.pitch), kAscentMostPitchRate * kStep * (1 + 1e-9))
            << "at " << Time(i);
        if (b.pitch <= 0) level = true;
        if (!level) ASSERT_LE(b.pitch, a.pitch) << "at " << Time(i);
        ASSERT_LT(std::fabs(Turn(HeadBearing(a), HeadBearing(b))), 2.0) << "at " << Time(i);
    }
    EXPECT_TRUE(level);
    EXPECT_LT(std::fabs(AscentSampleAtIndex(AscentSampleCount() - 1).pitch), 10.0);
}

TEST(AscentModel, TurnsTheHeadWhereTheProgrammeSays) {
    const AscentEvents e = AscentSummaryOfFlight().events;
    // After the roll the head faces the launch azimuth's opposite: the
    // vessel climbs with its head on the upper side of the nose.
    const AscentSample rolled = AscentSampleAt(e.pitchOverStart);
    EXPECT_NEAR(HeadBearing(rolled), kLaunchAzimuth + 180, 0.05);
    // The nose pitches over toward the launch azimuth.
    const AscentSample over = AscentSampleAt(e.pitchOverStart + 5);
    EXPECT_NEAR(over.heading, kLaunchAzimuth, 0.1);
    // While the marker shows (above 60 degrees) the head is never exactly
    // in the nose's vertical plane, where the last bit of a bearing would
    // decide a pixel of the marker.
    for (int i = 0; i < AscentSampleCount(); ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        if (s.pitch > 60 && s.pitch < 90) ASSERT_GT(std::fabs(s.bank), 1e-6) << "at " << Time(i);
    }
    // The second stage rolls its head a quarter turn to the left of its track.
    const AscentSample second = AscentSampleAt(e.secondIgnition + 20);
    EXPECT_NEAR(Turn(second.heading, HeadBearing(second)), -90.0, 1.0);
}

TEST(AscentModel, SamplesBetweenFramesLieOnTheLine) {
    const AscentSample& a = AscentSampleAtIndex(2500);
    const AscentSample& b = AscentSampleAtIndex(2501);
    const AscentSample half = AscentSampleAt((2500 + 0.5) * kStep);
    EXPECT_NEAR(half.altitude, (a.altitude + b.altitude) / 2, 1e-6);
    EXPECT_NEAR(half.pitch, (a.pitch + b.pitch) / 2, 1e-9);
    // Before the start and after the end the state holds.
    EXPECT_EQ(AscentSampleAt(-1).altitude, AscentSampleAtIndex(0).altitude);
    EXPECT_EQ(AscentSampleAt(1e9).altitude, AscentSampleAtIndex(AscentSampleCount() - 1).altitude);
    EXPECT_EQ(AscentSampleCount(), 10501);
}

}  // namespace
