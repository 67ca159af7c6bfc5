#include "standins/ascent/ShuttleAutopilot.h"

#include "standins/ascent/PiecewiseLinear.h"
#include "standins/common/HostRuntime.h"

namespace {

const TablePoint kTablePitch[] = {
    {0.0, 90.0},   {5.0, 90.0},   {10.0, 85.8},  {20.0, 76.8},  {30.0, 69.3},
    {40.0, 62.8},  {50.0, 56.8},  {60.0, 51.8},  {70.0, 47.5},  {80.0, 42.7},
    {90.0, 38.3},  {100.0, 34.8}, {120.0, 28.6}, {140.0, 22.7}, {164.0, 17.0},
    {195.0, 12.3}, {250.0, 7.2},  {300.0, 3.8},  {420.0, -1.0}, {530.0, -5.0},
};

// Full thrust, down to 67 % from 35 to 42 s, back to full from 70 to 77 s.
const TablePoint kThrottle[] = {
    {35.0, 1.0},
    {42.0, 0.67},
    {70.0, 0.67},
    {77.0, 1.0},
};

const TablePoint kStartRamp[] = {
    {kMainEngineRampStart, 0.0},
    {kMainEngineFullThrust, 1.0},
};

// Half the offset's full swing: the main engines' thrust line lies this
// far off the orbiter's axis.
constexpr double kOffsetHalf = 15.1;

}  // namespace

double MainEngineThrottle(double met) {
    return met < kMainEngineFullThrust ? PiecewiseLinear(kStartRamp, met)
                                       : PiecewiseLinear(kThrottle, met);
}

double AutopilotTablePitch(double met) { return PiecewiseLinear(kTablePitch, met); }

double AutopilotPitchOffset(double bank) {
    return (cos(bank * kHostRadiansPerDegree) + 1.0) * kOffsetHalf;
}

double AutopilotBank(double met) {
    if (met <= kHeadsDownEnd) return kHeadsDownBank;
    if (met >= kHeadsDownEnd + kUprightRollSeconds) return 0.0;
    // From rest to rest: half a cosine wave from 180 to 0.
    const double done = (met - kHeadsDownEnd) / kUprightRollSeconds;
    return kHeadsDownBank * (1.0 + cos(done * 180.0 * kHostRadiansPerDegree)) / 2.0;
}
