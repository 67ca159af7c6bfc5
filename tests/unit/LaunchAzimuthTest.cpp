// The launch azimuth for an orbit's inclination, held to the host's own
// figures for the space station's orbit from pad 39B and to the geometry's
// special cases; every unreachable or senseless input gives a plain "no"
// and zeros, never NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "standins/ascent/LaunchAzimuth.h"

namespace {

// The host's figures: pad 39B's latitude, the orbit's speed at 350 km and
// the pad's own speed eastward.
constexpr double kLatitude = 28.627;
constexpr double kOrbitSpeed = 7701.0;
constexpr double kPadSpeed = 408.0;

// To one decimal, as the host's figures are given.
constexpr double kTenth = 0.05;

TEST(LaunchAzimuth, TheStationsOrbitFromPad39BAsTheHostGivesIt) {
    // The host's source: from pad 39B the 51.6 degree orbit is reached at
    // 42.8 north-east and 137.2 south-east, corrected for the Earth's
    // rotation; 45.0 and 135.0 before that correction.
    const LaunchAzimuths a = LaunchAzimuthsFor(51.6, kLatitude, kOrbitSpeed, kPadSpeed);
    ASSERT_TRUE(a.reachable);
    EXPECT_NEAR(a.northward, 42.8, kTenth);
    EXPECT_NEAR(a.southward, 137.2, kTenth);
    EXPECT_NEAR(a.inertialNorthward, 45.0, kTenth);
    EXPECT_NEAR(a.inertialSouthward, 135.0, kTenth);
    EXPECT_EQ(a.lowestInclination, kLatitude);
}

TEST(LaunchAzimuth, SpecialCasesOfTheGeometry) {
    const double west = std::atan(kPadSpeed / kOrbitSpeed) * 180.0 / M_PI;  // 3.03
    struct Case {
        const char* what;
        double inclination, latitude, padSpeed;
        double northward, southward, inertialNorthward, inertialSouthward;
    };
    const Case cases[] = {
        // Due east and due west are the same in both frames: the pad's
        // speed is along the track.  It gives the lowest inclination, the
        // latitude, with sin b_i exactly 1.
        {"due east from pad 39B", kLatitude, kLatitude, kPadSpeed, 90, 90, 90, 90},
        {"due east from the equator", 0, 0, 465.1, 90, 90, 90, 90},
        {"due east from the south", kLatitude, -kLatitude, kPadSpeed, 90, 90, 90, 90},
        // A polar orbit: due north in space, so the vessel must fly a little
        // west of north to cancel the pad's eastward speed.
        {"a polar orbit", 90, kLatitude, kPadSpeed, 360 - west, 180 + west, 0, 180},
        // Without the Earth's turn the launch is the inertial azimuth.
        {"a planet that does not turn", 51.6, kLatitude, 0, 45.0, 135.0, 45.0, 135.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LaunchAzimuths a =
            LaunchAzimuthsFor(c.inclination, c.latitude, kOrbitSpeed, c.padSpeed);
        ASSERT_TRUE(a.reachable);
        // A polar orbit's inertial north is 0, which may fold to just
        // under 360.
        const auto near = [](double got, double wanted, double within) {
            const double d = std::fmod(std::fabs(got - wanted), 360.0);
            return std::fmin(d, 360.0 - d) <= within;
        };
        const double within = c.padSpeed == 0 ? kTenth : 1e-9;
        EXPECT_TRUE(near(a.northward, c.northward, within)) << a.northward;
        EXPECT_TRUE(near(a.southward, c.southward, within)) << a.southward;
        EXPECT_TRUE(near(a.inertialNorthward, c.inertialNorthward, within)) << a.inertialNorthward;
        EXPECT_TRUE(near(a.inertialSouthward, c.inertialSouthward, within)) << a.inertialSouthward;
        for (double bearing :
             {a.northward, a.southward, a.inertialNorthward, a.inertialSouthward}) {
            EXPECT_GE(bearing, 0.0);
            EXPECT_LT(bearing, 360.0);
        }
    }
    // A planet that does not turn: the inertial azimuth, to the last bits.
    const LaunchAzimuths still = LaunchAzimuthsFor(51.6, kLatitude, kOrbitSpeed, 0);
    EXPECT_NEAR(still.northward, still.inertialNorthward, 1e-12);
    EXPECT_NEAR(still.southward, still.inertialSouthward, 1e-12);
}

TEST(LaunchAzimuth, ARetrogradeOrbitMirrorsTheTrackAndTheEarthPushesItWest) {
    // 180 - 51.6: the station's track mirrored to the west in space.
    const LaunchAzimuths a = LaunchAzimuthsFor(128.4, kLatitude, kOrbitSpeed, kPadSpeed);
    ASSERT_TRUE(a.reachable);
    EXPECT_NEAR(a.inertialNorthward, 315.0, kTenth);
    EXPECT_NEAR(a.inertialSouthward, 225.0, kTenth);
    // The pad's eastward speed must be cancelled too: further west.
    EXPECT_LT(a.northward, a.inertialNorthward - 1.0);
    EXPECT_GT(a.southward, a.inertialSouthward + 1.0);
}

TEST(LaunchAzimuth, WhatNoDirectLaunchReachesIsSaidSoWithoutNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double inclination, latitude, orbitSpeed, padSpeed;
        double lowest;
    };
    const Case cases[] = {
        // The host's source: an inclination below the pad's latitude is
        // not reached by a direct launch; due east gives the latitude.
        {"below the pad's latitude", 28.5, kLatitude, kOrbitSpeed, kPadSpeed, kLatitude},
        {"an equatorial orbit from the Cape", 0, kLatitude, kOrbitSpeed, kPadSpeed, kLatitude},
        {"below the latitude, south", 20, -kLatitude, kOrbitSpeed, kPadSpeed, kLatitude},
        {"beyond due west", 180 - 28.5, kLatitude, kOrbitSpeed, kPadSpeed, kLatitude},
        {"an inclination below 0", -1, kLatitude, kOrbitSpeed, kPadSpeed, 0},
        {"an inclination above 180", 181, kLatitude, kOrbitSpeed, kPadSpeed, 0},
        {"a NaN inclination", nan, kLatitude, kOrbitSpeed, kPadSpeed, 0},
        {"a NaN latitude", 51.6, nan, kOrbitSpeed, kPadSpeed, 0},
        {"the north pole", 90, 90, kOrbitSpeed, kPadSpeed, 0},
        {"the south pole", 90, -90, kOrbitSpeed, kPadSpeed, 0},
        {"no orbit speed", 51.6, kLatitude, 0, kPadSpeed, 0},
        {"an infinite orbit speed", 51.6, kLatitude, inf, kPadSpeed, 0},
        {"a pad moving west", 51.6, kLatitude, kOrbitSpeed, -408, 0},
        {"a NaN pad speed", 51.6, kLatitude, kOrbitSpeed, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LaunchAzimuths a =
            LaunchAzimuthsFor(c.inclination, c.latitude, c.orbitSpeed, c.padSpeed);
        EXPECT_FALSE(a.reachable);
        EXPECT_EQ(a.lowestInclination, c.lowest);
        EXPECT_EQ(a.northward, 0.0);
        EXPECT_EQ(a.southward, 0.0);
        EXPECT_EQ(a.inertialNorthward, 0.0);
        EXPECT_EQ(a.inertialSouthward, 0.0);
    }
}

}  // namespace
