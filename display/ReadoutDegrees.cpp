#include "display/ReadoutDegrees.h"

#include "display/Constants.h"

double PitchDegrees(double pitch) { return pitch * kDegreesPerRadian; }

double FoldBearingDegrees(double degrees) {
    if (degrees < 0.0) degrees += 360.0;
    if (degrees > 359.99) degrees = 0.0;
    // A head axis due north can come out as -0, which would print "-0.00".
    if (degrees == 0.0) degrees = 0.0;
    return degrees;
}

HeadAndFoot HeadAndFootDegrees(double headBearing) {
    const double head = FoldBearingDegrees(RadiansToDegrees(headBearing));
    return {head, FoldBearingDegrees(head - 180.0)};
}
