// The showcase ascent's model: the host's Shuttle flown by its own
// autopilot, held to the host's figures of the stack and of the
// autopilot's programme, to the orbit the autopilot aims for, and to the
// physics it models (energy kept in the coast, the altitude as the vertical
// speed's integral).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "standins/ascent/AscentModel.h"
#include "standins/ascent/ShuttleAutopilot.h"
#include "standins/ascent/ShuttleStack.h"
#include "standins/scenario/AttitudeModel.h"

namespace {

constexpr double kMu = 3.986e14;
constexpr double kEarthRadius = 6.371e6;
constexpr double kStep = 1.0 / kAscentSamplesPerSecond;

double Time(int index) { return index * kStep; }
int IndexAt(double t) { return static_cast<int>(std::lround(t * kAscentSamplesPerSecond)); }
const AscentSample& SampleAtMet(double met) {
    return AscentSampleAtIndex(IndexAt(met + kAscentLiftOff));
}

// The head bearing the attitude model gives the sample, degrees 0..360.
double HeadBearing(const AscentSample& s) {
    const Attitude a = {s.heading * kHostRadiansPerDegree, s.pitch * kHostRadiansPerDegree,
                        s.bank * kHostRadiansPerDegree};
    double degrees = HeadDirection(a) * kHostDegreesPerRadian;
    if (degrees < 0) degrees += 360;
    return degrees;
}

// The highest and lowest the coast's orbit reaches, radii in metres: a
// state of radius r, inertial speed v and vertical speed vr coasted on
// under the Earth's gravity alone for one turn and a little more, in the
// orbit's plane, by a fourth-order Runge-Kutta integration of its own in
// steps of a second.
struct Coast {
    double highest, lowest;
};
Coast CoastFrom(double r, double v, double vr) {
    struct State {
        double x, y, vx, vy;
    };
    auto rate = [](const State& s) {
        const double d = std::sqrt(s.x * s.x + s.y * s.y);
        const double g = -kMu / (d * d * d);
        return State{s.vx, s.vy, g * s.x, g * s.y};
    };
    auto plus = [](const State& s, const State& k, double h) {
        return State{s.x + h * k.x, s.y + h * k.y, s.vx + h * k.vx, s.vy + h * k.vy};
    };
    State s{r, 0.0, vr, std::sqrt(v * v - vr * vr)};
    Coast coast{r, r};
    for (int step = 0; step < 8000; ++step) {
        const double h = 1.0;
        const State k1 = rate(s), k2 = rate(plus(s, k1, h / 2)), k3 = rate(plus(s, k2, h / 2)),
                    k4 = rate(plus(s, k3, h));
        s = State{s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x),
                  s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
                  s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx),
                  s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy)};
        const double d = std::sqrt(s.x * s.x + s.y * s.y);
        if (d > coast.highest) coast.highest = d;
        if (d < coast.lowest) coast.lowest = d;
    }
    return coast;
}

double Turn(double from, double to) {
    double d = to - from;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The host's figures of the stack: its mass on the pad is the sum of the
// orbiter (77,564.3 kg and 13,446.9 kg of OMS/RCS propellant), the tank
// (29,937 kg and 728,715 kg) and two boosters (87,603.65 kg and 501,673 kg
// each).
TEST(ShuttleStack, WeighsWhatTheHostsFiguresAddUpTo) { EXPECT_NEAR(kStackMass, 2028216.5, 1e-6); }

// The boosters' level against the time since lift-off, as the host's
// Shuttle gives it: its points, straight between them, nothing after 135 s.
TEST(ShuttleStack, BoosterLevelFollowsTheHostsTable) {
    const struct {
        double met, level;
    } rows[] = {
        {-1.0, 0.9153},  {0.0, 0.9153},  {4.0, 0.94625}, {8.0, 0.9772},   {22.0, 1.0},
        {36.0, 0.86645}, {50.0, 0.7329}, {78.0, 0.8306}, {110.0, 0.5375}, {117.0, 0.1954},
        {126.0, 0.05},   {130.5, 0.025}, {135.0, 0.0},   {200.0, 0.0},
    };
    for (const auto& row : rows) EXPECT_NEAR(BoosterLevel(row.met), row.level, 1e-12) << row.met;
}

// The autopilot's target pitch, the offset it adds as it rolls upright,
// and the main engines' throttle, as the host's Shuttle flies them.
TEST(ShuttleAutopilot, FliesTheHostsProgramme) {
    const struct {
        double met, pitch;
    } pitches[] = {
        {0.0, 90.0},   {5.0, 90.0},   {7.5, 87.9},   {10.0, 85.8}, {45.0, 59.8},
        {110.0, 31.7}, {164.0, 17.0}, {300.0, 3.8},  {360.0, 1.4}, {420.0, -1.0},
        {475.0, -3.0}, {530.0, -5.0}, {600.0, -5.0},
    };
    for (const auto& row : pitches)
        EXPECT_NEAR(AutopilotTablePitch(row.met), row.pitch, 1e-12) << row.met;
    EXPECT_NEAR(AutopilotPitchOffset(180.0), 0.0, 1e-12);
    EXPECT_NEAR(AutopilotPitchOffset(90.0), 15.1, 1e-12);
    EXPECT_NEAR(AutopilotPitchOffset(0.0), 30.2, 1e-12);

    const struct {
        double met, throttle;
    } throttles[] = {
        {-4.0, 0.0},  {-2.75, 0.5}, {-1.5, 1.0},   {0.0, 1.0},  {35.0, 1.0},  {38.5, 0.835},
        {42.0, 0.67}, {60.0, 0.67}, {73.5, 0.835}, {77.0, 1.0}, {300.0, 1.0},
    };
    for (const auto& row : throttles)
        EXPECT_NEAR(MainEngineThrottle(row.met), row.throttle, 1e-12) << row.met;

    // Heads down until 345 s, upright after the roll.
    EXPECT_EQ(AutopilotBank(100.0), 180.0);
    EXPECT_EQ(AutopilotBank(345.0), 180.0);
    EXPECT_NEAR(AutopilotBank(345.0 + kUprightRollSeconds / 2), 90.0, 1e-9);
    EXPECT_EQ(AutopilotBank(345.0 + kUprightRollSeconds), 0.0);
    // The shipped scenario's preset, 0.7487 rad: the 42.9 the pilot sets.
    EXPECT_NEAR(kAutopilotAzimuth, 42.9, 0.005);
}

// The shipped scenario presets the autopilot with what the model flies:
// 350 km, OMS-2 on, the model's azimuth, and the pad's place in radians.
TEST(ShuttleAutopilot, TheShippedScenarioPresetsWhatTheModelFlies) {
    std::ifstream in(VANTREL_SHIPPED_SCENARIO, std::ios::binary);
    ASSERT_TRUE(in) << VANTREL_SHIPPED_SCENARIO;
    std::string line, preset;
    while (std::getline(in, line))
        if (line.find("ASCENTAP ") != std::string::npos) preset = line;
    std::istringstream words(preset);
    std::string keyword;
    int active = -1, metActive = -1, oms2 = -1;
    double altitude = 0, azimuth = 0, longitude = 0, latitude = 0;
    words >> keyword >> active >> metActive >> oms2 >> altitude >> azimuth >> longitude >> latitude;
    ASSERT_FALSE(words.fail()) << preset;
    EXPECT_EQ(active, 0);
    EXPECT_EQ(metActive, 0);
    EXPECT_EQ(oms2, 1);
    EXPECT_EQ(altitude, kAutopilotTargetAltitude);
    EXPECT_EQ(azimuth, kAutopilotAzimuthRadians);
    // Written as the host saves them, to five decimals.
    EXPECT_NEAR(longitude, kPadLongitude * kHostRadiansPerDegree, 0.5e-5);
    EXPECT_NEAR(latitude, kPadLatitude * kHostRadiansPerDegree, 0.5e-5);
}

TEST(AscentModel, StandsOnThePadUntilLiftOff) {
    const AscentSummary summary = AscentSummaryOfFlight();
    EXPECT_EQ(summary.events.liftOff, kAscentLiftOff);
    // As the host reports the Shuttle on pad 39B: pitch 90, heading 180.57
    // (its belly's), so its top faces 0.57; no steering until 5 s.
    for (int i = 0; Time(i) <= kAscentLiftOff + kSteeringStart; ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        if (Time(i) <= kAscentLiftOff) {
            EXPECT_EQ(s.altitude, 47.361) << i;
            EXPECT_EQ(s.verticalSpeed, 0.0) << i;
            EXPECT_NEAR(s.latitude, 28.6270927, 1e-9) << i;
            EXPECT_NEAR(s.longitude, -80.6208630, 1e-9) << i;
        }
        EXPECT_EQ(s.pitch, 90.0) << i;
        EXPECT_EQ(s.heading, 180.57) << i;
        EXPECT_NEAR(HeadBearing(s), 0.57, 1e-9) << i;
    }
    // The Earth turns under it: 7.292e-5 rad/s.
    EXPECT_NEAR(AscentSampleAtIndex(250).planetRotation, 10.0 * 7.292e-5 * 57.29577951308232,
                1e-12);
}

TEST(AscentModel, FliesTheProgrammeInOrder) {
    const AscentSummary s = AscentSummaryOfFlight();
    const AscentEvents& e = s.events;
    EXPECT_EQ(e.steeringStart, kAscentLiftOff + 5.0);
    EXPECT_EQ(e.rollEnd, kAscentLiftOff + 35.0);
    EXPECT_EQ(e.uprightStart, kAscentLiftOff + 345.0);
    EXPECT_NEAR(e.boosterSeparation, kAscentLiftOff + 126.0, kStep / 2);
    // Cut-off once the apoapsis reaches 350 km, before the tank runs dry;
    // the tank drops 10 s later, and the flight coasts a little after.
    EXPECT_FALSE(s.tankRanDry);
    EXPECT_GT(s.tankPropellantLeft, 0.0);
    EXPECT_NEAR(s.cutOffApoapsis, 350e3, 1.0);
    EXPECT_GT(e.mainEngineCutOff, e.uprightEnd);
    EXPECT_NEAR(e.tankSeparation, e.mainEngineCutOff + 10.0, kStep);
    EXPECT_GT(kAscentSeconds, e.tankSeparation + 5.0);
    EXPECT_LT(kAscentSeconds, e.tankSeparation + 30.0);
}

TEST(AscentModel, ReachesTheOrbitTheAutopilotAimsFor) {
    const AscentSummary s = AscentSummaryOfFlight();
    // The autopilot's page shows 51.6 degrees for azimuths of 42.83 to
    // 42.97 from pad 39B: the space station's orbit.
    EXPECT_NEAR(s.cutOffInclination, 51.6, 0.1);
    // Cut-off near the top of the climb, on the way to an apoapsis that
    // OMS-2 then raises the periapsis to.
    EXPECT_GT(s.cutOffAltitude, 80e3);
    EXPECT_LT(s.cutOffAltitude, 140e3);
    EXPECT_LT(s.cutOffPeriapsis, s.cutOffAltitude);
    // The orbit the model found at cut-off is the one the coast flies: its
    // highest and lowest points, found by coasting the flight's last state
    // (radius, speed and vertical speed) on under gravity alone, are its
    // apoapsis and periapsis, within what the thin air took in the half
    // minute of coast the flight flies (about 20 m).
    const AscentSample& last = AscentSampleAtIndex(AscentSampleCount() - 1);
    const Coast coast = CoastFrom(s.endRadius, s.endSpeed, last.verticalSpeed);
    EXPECT_NEAR(coast.highest - kEarthRadius, s.cutOffApoapsis, 50.0);
    EXPECT_NEAR(coast.lowest - kEarthRadius, s.cutOffPeriapsis, 50.0);
    // In the coast only gravity and the thin air act: the air takes a
    // little of the energy and nothing adds to it (an engine left burning
    // for one step would add tens of kilojoules a kilogram).
    const double cut = s.cutOffSpeed * s.cutOffSpeed / 2 - kMu / s.cutOffRadius;
    const double end = s.endSpeed * s.endSpeed / 2 - kMu / s.endRadius;
    EXPECT_LE(end, cut);
    EXPECT_GT(end, cut - 1e-5 * std::fabs(cut));
}

TEST(AscentModel, StaysWithinTheShuttlesLimits) {
    const AscentSummary s = AscentSummaryOfFlight();
    EXPECT_LE(s.highestAltitude, 400e3);
    EXPECT_LT(s.mostVerticalSpeed, 3000.0);
    // Max-Q through the throttle bucket, about a minute into the flight.
    EXPECT_GT(s.mostDynamicPressure, 25e3);
    EXPECT_LT(s.mostDynamicPressure, 45e3);
    EXPECT_GT(AscentMet(s.mostDynamicPressureTime), 42.0);
    EXPECT_LT(AscentMet(s.mostDynamicPressureTime), 90.0);
    // From 400 s the autopilot holds 29.5 m/s^2, the most the crew feels
    // (set at each step's start, while the stack grows lighter in it).
    EXPECT_NEAR(s.mostAcceleration, 29.5, 29.5 * 1e-3);
}

// The roll to the course, heads down, the roll upright: the orbiter's top
// (the display's head bearing) against the nose's heading.
TEST(AscentModel, TurnsTheTopWhereTheProgrammeSays) {
    const AscentEvents e = AscentSummaryOfFlight().events;
    // The roll from 5 to 35 s turns the top from the pad's 0.57 to the
    // course, never back.
    double before = HeadBearing(SampleAtMet(5.0));
    EXPECT_NEAR(before, 0.57, 1e-9);
    for (double met = 5.04; met <= 35.0; met += kStep) {
        const double now = HeadBearing(SampleAtMet(met));
        ASSERT_GE(Turn(before, now), 0.0) << met;
        before = now;
    }
    EXPECT_NEAR(before, kAutopilotAzimuth, 0.1);
    // At 40 s the nose heads along the course, the top toward it.
    EXPECT_NEAR(SampleAtMet(40.0).heading, 42.9, 1.0);
    // Heads down the top faces the heading; upright the heading's opposite.
    for (int i = 0; i < AscentSampleCount(); ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        const double met = AscentMet(Time(i));
        if (met >= 40.0 && met <= 340.0)
            ASSERT_NEAR(Turn(s.heading, HeadBearing(s)), 0.0, 0.05) << met;
        if (Time(i) >= e.uprightEnd)
            ASSERT_NEAR(std::fabs(Turn(s.heading, HeadBearing(s))), 180.0, 0.05) << met;
    }
    // While the marker shows (above 60 degrees) the top is never exactly in
    // the nose's vertical plane, where the last bit of a bearing would
    // decide a pixel of the marker in Head Up and Heading Up.
    for (int i = 0; i < AscentSampleCount(); ++i) {
        const AscentSample& s = AscentSampleAtIndex(i);
        if (s.pitch > 60 && s.pitch < 90)
            ASSERT_GT(std::fabs(Turn(s.heading, HeadBearing(s))), 1e-4) << Time(i);
    }
}

// Sample to sample: the altitude is the vertical speed's integral, the
// nose keeps within the autopilot's target pitch and the head bearing
// moves without a jump until the roll upright.
TEST(AscentModel, FollowsTheTargetPitchSmoothly) {
    const AscentSummary s = AscentSummaryOfFlight();
    for (int i = 1; i < AscentSampleCount(); ++i) {
        const AscentSample& a = AscentSampleAtIndex(i - 1);
        const AscentSample& b = AscentSampleAtIndex(i);
        const double met = AscentMet(Time(i));
        const double trapezoid = (a.verticalSpeed + b.verticalSpeed) / 2 * kStep;
        ASSERT_NEAR(b.altitude - a.altitude, trapezoid, 1e-3) << "at " << Time(i);
        if (met >= kSteeringStart && Time(i) <= s.events.mainEngineCutOff) {
            const double bank = b.pitch >= 90.0 ? 180.0 : b.bank;
            const double wanted = AutopilotTablePitch(met) + AutopilotPitchOffset(bank);
            ASSERT_NEAR(b.pitch, wanted, 1.5) << "at " << Time(i);
        }
        if (Time(i) < s.events.uprightStart)
            ASSERT_LT(std::fabs(Turn(HeadBearing(a), HeadBearing(b))), 2.0) << "at " << Time(i);
    }
}

TEST(AscentModel, SamplesBetweenFramesLieOnTheLine) {
    const AscentSample& a = AscentSampleAtIndex(2500);
    const AscentSample& b = AscentSampleAtIndex(2501);
    const AscentSample half = AscentSampleAt((2500 + 0.5) * kStep);
    EXPECT_NEAR(half.altitude, (a.altitude + b.altitude) / 2, 1e-6);
    EXPECT_NEAR(half.pitch, (a.pitch + b.pitch) / 2, 1e-9);
    // Where the host's heading hands over from the belly's to the nose's,
    // the nearer sample holds: no heading half-way between the two.
    const int tilt = IndexAt(kAscentLiftOff + kSteeringStart) + 1;
    ASSERT_EQ(AscentSampleAtIndex(tilt - 1).heading, 180.57);
    ASSERT_LT(AscentSampleAtIndex(tilt).heading, 1.0);
    EXPECT_EQ(AscentSampleAt((tilt - 0.75) * kStep).heading, 180.57);
    EXPECT_EQ(AscentSampleAt((tilt - 0.25) * kStep).heading, AscentSampleAtIndex(tilt).heading);
    // Before the start and after the end the state holds.
    EXPECT_EQ(AscentSampleAt(-1).altitude, AscentSampleAtIndex(0).altitude);
    EXPECT_EQ(AscentSampleAt(1e9).altitude, AscentSampleAtIndex(AscentSampleCount() - 1).altitude);
    EXPECT_EQ(AscentSampleCount(), 13251);
}

}  // namespace
