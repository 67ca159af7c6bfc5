// The degrees that the readout panel shows.
#pragma once

// The panel converts in two ways, and each line has its own: the pitch is
// multiplied by 180 / pi as one rounded constant (57.29577951308238); the
// target and the bearings go through RadiansToDegrees, times 360, times
// 0.5, divided by pi, rounding at every step.  The two results differ in
// the last bit for about a quarter of all angles, and that bit can decide
// the shown hundredth of a value that lies on a rounding boundary, so the
// two must not be swapped for one another.
double PitchDegrees(double pitch);

// Degrees folded into 0 .. 359.99 for the bearing lines: negative values
// gain a turn, and anything above 359.99 shows as 0; zero carries no sign.
double FoldBearingDegrees(double degrees);

struct HeadAndFoot {
    double head;
    double foot;
};

// The head bearing (radians) and the opposite direction, the foot, in
// folded degrees.  The foot comes from the head as folded.
HeadAndFoot HeadAndFootDegrees(double headBearing);
