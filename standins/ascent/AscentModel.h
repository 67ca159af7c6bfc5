// The showcase ascent: a two-stage launcher flown from Kennedy Space
// Center's pad 39A into a low orbit, computed by a point-mass model over a
// rotating spherical Earth rather than keyframed.  It gives the vessel's
// state at every frame of the showcase flight, which the pictures and the
// preview page show a pilot.
//
// The flight, from the pad:
//   on the pad until ignition, standing on its tail;
//   a vertical rise, with the roll program turning the head from the pad's
//     bearing to the launch azimuth;
//   the pitch-over, then a gravity turn: the nose follows the air-relative
//     velocity, never turning faster than the guidance allows;
//   staging: the first stage burns out and drops away, the second ignites;
//   the second stage steers its vertical speed toward a coast that ends at
//     the target altitude, and cuts off once the orbit's perigee is high
//     enough;
//   the coast in orbit, the nose held at its cut-off pitch.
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
// The model's whole flight, from the pad.
constexpr double kAscentSeconds = 420.0;

// The pad, as the host's stock Space Shuttle stands on pad 39A: longitude,
// latitude, the altitude a vessel there reports, and its heading.
constexpr double kPadLongitude = -80.6208630;
constexpr double kPadLatitude = 28.6270927;
constexpr double kPadAltitude = 47.361;
constexpr double kPadHeading = 180.57;

// The course flown: the azimuth of the orbit of the International Space
// Station from the Cape, about 45 degrees.
constexpr double kLaunchAzimuth = 45.0;

// The guidance's limits, degrees a second: how fast the roll program turns
// the vessel about its long axis, and how fast the pitch program and the
// guidance after it bring the nose down.  The nose never turns up again.
constexpr double kAscentRollRate = 12.0;
constexpr double kAscentMostPitchRate = 1.5;

// When things happen, seconds from the flight's start.
struct AscentEvents {
    double ignition;  // lift-off
    double rollStart, rollEnd;
    double pitchOverStart;   // the nose leaves the vertical
    double gravityTurn;      // the pitch kick is done
    double stageSeparation;  // the first stage burnt out and dropped
    double secondIgnition;
    double cutOff;  // the second stage's engine stops
};

// What the flight achieved, for its tests.
struct AscentSummary {
    AscentEvents events;
    double cutOffPerigee;  // altitudes of the orbit at cut-off, metres
    double cutOffApogee;
    double cutOffSpeed;   // inertial speed, metres a second
    double cutOffRadius;  // from the Earth's centre, metres
    double endSpeed;      // the same at the flight's end, for the coast's energy
    double endRadius;
    double secondStagePropellantLeft;  // kilograms
    double mostDynamicPressure;        // pascals
    double mostDynamicPressureTime;    // seconds
    double mostAcceleration;           // of the thrust and drag, metres a second squared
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
