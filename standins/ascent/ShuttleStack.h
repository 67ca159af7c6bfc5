// The host's stock Space Shuttle (vessel class Atlantis) as it stands on
// the pad: the orbiter, its three main engines, the external tank and the
// two solid rocket boosters, with the figures the host gives them.  The
// showcase ascent flies this stack.
#pragma once

constexpr double kStandardGravity = 9.80665;  // m / s^2: an Isp in seconds times this is m / s

// The orbiter: its empty mass and its own tank of OMS and RCS propellant,
// which the shipped scenario fills.
constexpr double kOrbiterEmptyMass = 77564.3;       // kg
constexpr double kOrbiterPropellantMass = 13446.9;  // kg

// The main engines (SSMEs), fed from the external tank.  The thrust is the
// vacuum figure; at sea level the lower Isp gives less for the same flow.
constexpr int kMainEngines = 3;
constexpr double kMainEngineVacuumThrust = 2170732.0;  // N, each
constexpr double kMainEngineVacuumIsp = 453.0;         // s
constexpr double kMainEngineSeaLevelIsp = 363.0;       // s

// The external tank.
constexpr double kTankEmptyMass = 29937.0;        // kg
constexpr double kTankPropellantMass = 728715.0;  // kg

// The boosters (SRBs), each at full level; their Isp in metres a second.
constexpr int kBoosters = 2;
constexpr double kBoosterEmptyMass = 87603.65;       // kg, each
constexpr double kBoosterPropellantMass = 501673.0;  // kg, each
constexpr double kBoosterVacuumThrust = 1.41e7;      // N, each
constexpr double kBoosterVacuumIsp = 2638.89;        // m / s
constexpr double kBoosterSeaLevelIsp = 2368.79;      // m / s

// The boosters' thrust level against the time since lift-off (seconds):
// straight between the points, 0 after the last.
double BoosterLevel(double met);

// The boosters separate this long after lift-off, seconds.
constexpr double kBoosterSeparation = 126.0;

// The mass of the whole stack on the pad, kilograms.
constexpr double kStackMass = kOrbiterEmptyMass + kOrbiterPropellantMass + kTankEmptyMass +
                              kTankPropellantMass +
                              kBoosters * (kBoosterEmptyMass + kBoosterPropellantMass);
