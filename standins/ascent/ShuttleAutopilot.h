// The host's Shuttle flown by its own ascent autopilot (the Shuttle's
// display mode AscentAP), preset as the shipped scenario presets it and
// launched with its L button.  Times are seconds from lift-off (MET),
// angles degrees.
//
// The programme, as the host's Shuttle flies it:
//   the main engines ramp up from 4 s before lift-off to full thrust 1.5 s
//     before it; the boosters light at lift-off;
//   no steering until 5 s;
//   from 5 to 35 s a roll that turns the orbiter's top toward the launch
//     azimuth, while the nose pitches over toward that top;
//   from 35 s the bank held at 180 (the orbiter under the tank, heads
//     down) until 345 s, then a roll upright (bank 0);
//   the nose on a table of pitch against time, plus an offset that grows
//     as the orbiter rolls upright, since the main engines' thrust is
//     tilted against its axis;
//   the main engines at full thrust but for a bucket at 67 % through the
//     densest air, and from 400 s throttled to hold the acceleration;
//   main engine cut-off (MECO) once the apoapsis reaches the target
//     altitude, or the tank runs dry; the tank drops 10 s later.
#pragma once

#include "standins/common/HostAngles.h"

// The shipped scenario's preset (its ASCENTAP line): the target orbit's
// altitude and the launch azimuth, as the host saves them.
constexpr double kAutopilotTargetAltitude = 350000.0;  // m
constexpr double kAutopilotAzimuthRadians = 0.7487;
constexpr double kAutopilotAzimuth = kAutopilotAzimuthRadians * kHostDegreesPerRadian;

constexpr double kMainEngineRampStart = -4.0;
constexpr double kMainEngineFullThrust = -1.5;
constexpr double kSteeringStart = 5.0;
constexpr double kRollToCourseEnd = 35.0;
constexpr double kHeadsDownEnd = 345.0;
constexpr double kAccelerationHoldStart = 400.0;
constexpr double kHeldAcceleration = 29.5;  // m / s^2
constexpr double kTankSeparationDelay = 10.0;

// The bank the autopilot holds from the end of the roll to the course.
constexpr double kHeadsDownBank = 180.0;

// Assumed: how long the roll upright takes.  The host's figures name when
// it starts, not its rate; the autopilot turns the orbiter over in about
// half a minute, smoothly from rest to rest.
constexpr double kUprightRollSeconds = 30.0;

// The main engines' throttle, 0 to 1, before lift-off (the ramp) and after
// it (full, with the bucket); the acceleration hold from 400 s comes on top.
double MainEngineThrottle(double met);

// The nose's pitch the autopilot steers for at met, before the offset.
double AutopilotTablePitch(double met);

// What the autopilot adds to the table at a bank: 0 heads down (180),
// 30.2 upright (0).
double AutopilotPitchOffset(double bank);

// The bank the autopilot holds at met from the end of the roll to the
// course: 180 until 345 s, then rolling to 0.
double AutopilotBank(double met);
