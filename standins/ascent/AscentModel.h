// The showcase ascent: the host's stock Space Shuttle launched from
// Kennedy Space Center's pad 39B by its own ascent autopilot, as the
// shipped scenario sets it up, computed by a point-mass model of the whole
// stack over a rotating spherical Earth rather than keyframed.  It gives
// the vessel's state at every frame of the showcase flight, which the
// pictures and the preview page show a pilot.
//
// The flight, from the pad:
//   on the pad while the pilot sets the target, the main engines ramping
//     up before lift-off;
//   lift-off with the boosters, a vertical rise, then the autopilot's roll
//     that turns the orbiter's top toward the course while the nose
//     pitches over toward it: the top faces the course, the orbiter flies
//     heads down under the tank;
//   booster separation, the climb on the main engines, the roll upright,
//     the throttling that holds the acceleration;
//   main engine cut-off once the apoapsis reaches the target altitude,
//     the tank's separation and a short coast.
//
// The stack's figures are the host's (ShuttleStack.h), and so is the
// autopilot's programme (ShuttleAutopilot.h); what the host's figures do
// not give is assumed and says so where it is set.
//
// Plain C runtime only: the stand-in host flies it too.  The runtimes'
// sin, cos, atan2 and exp may differ in their last bit between the builds;
// the display's pixels and two-decimal readouts do not see differences of
// that size.
#pragma once

// What the host reports of the vessel at one moment, in a flight file's
// units.
struct AscentSample {
    double heading;         // degrees from north toward east
    double pitch;           // degrees, nose above the horizon
    double bank;            // degrees, as the attitude model takes it
    double latitude;        // degrees
    double longitude;       // degrees
    double planetRotation;  // degrees: the Earth's turn since the flight began
    double altitude;        // metres above the mean radius
    double verticalSpeed;   // metres a second, up
};

// The model's step and the flight's frame: one sample each.
constexpr double kAscentSamplesPerSecond = 25.0;
// The flight's second at which the Shuttle lifts off: the pilot's time on
// the pad before it.
constexpr double kAscentLiftOff = 10.0;
// The model's whole flight, from the pad: cut-off, the tank's separation
// and a short coast lie before it.
constexpr double kAscentSeconds = 530.0;

// Assumed: the fastest the autopilot turns the nose in pitch, degrees a
// second.
constexpr double kAscentMostPitchRate = 3.0;

// The time since lift-off (MET) at a second of the flight.
constexpr double AscentMet(double flightSeconds) { return flightSeconds - kAscentLiftOff; }

// The pad, as the host's stock Space Shuttle stands on pad 39B: longitude,
// latitude, the altitude a vessel there reports, and its heading (that of
// its belly, since it points straight up: its top faces 0.57).
constexpr double kPadLongitude = -80.6208630;
constexpr double kPadLatitude = 28.6270927;
constexpr double kPadAltitude = 47.361;
constexpr double kPadHeading = 180.57;

// When things happen, seconds of the flight (AscentMet gives the MET).
struct AscentEvents {
    double liftOff;
    double steeringStart;  // the roll to the course and the pitch-over begin
    double rollEnd;        // the top faces the course, heads down
    double uprightStart;   // the roll upright
    double uprightEnd;
    double boosterSeparation;
    double mainEngineCutOff;  // MECO
    double tankSeparation;
};

// What the flight achieved, for its tests and its readers.
struct AscentSummary {
    AscentEvents events;
    bool tankRanDry;        // cut off by an empty tank, not by the apoapsis
    double cutOffAltitude;  // metres
    double cutOffApoapsis;  // altitudes of the orbit at cut-off, metres
    double cutOffPeriapsis;
    double cutOffInclination;  // of the orbit's plane to the equator, degrees
    double cutOffSpeed;        // inertial speed, metres a second
    double cutOffRadius;       // from the Earth's centre, metres
    double endSpeed;           // the same at the flight's end, for the coast's energy
    double endRadius;
    double tankPropellantLeft;       // kilograms, at cut-off
    double mostDynamicPressure;      // pascals
    double mostDynamicPressureTime;  // seconds of the flight
    double mostAcceleration;         // of the thrust and drag, metres a second squared
    double highestAltitude;
    double mostVerticalSpeed;  // of its magnitude
};

// The sample at frame index (0 .. AscentSampleCount() - 1), computed once
// for the whole flight on first use.
int AscentSampleCount();
const AscentSample& AscentSampleAtIndex(int index);

// The state at t seconds: between two samples the values move in a straight
// line; before 0 and after the end they hold.
AscentSample AscentSampleAt(double t);

AscentSummary AscentSummaryOfFlight();
