// The host's own angle conversions, from the full double pi: scenarios and
// flights state angles in degrees and the host reports them in radians.
// The display has conversions of its own (display/Constants.h), which
// differ in the last digits; these are the host's.
#pragma once

constexpr double kHostRadiansPerDegree = 0.017453292519943295;
constexpr double kHostDegreesPerRadian = 57.29577951308232;

// A bearing in degrees folded into 0 up to 360, as the host reports a
// heading, a turn a step: callers bound how many turns an angle may hold.
inline double FoldDegrees(double degrees) {
    while (degrees >= 360.0) degrees -= 360.0;
    while (degrees < 0.0) degrees += 360.0;
    return degrees;
}

// A turn in degrees folded into -180 up to 180: the short way round.
inline double ShortWayDegrees(double degrees) {
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees < -180.0) degrees += 360.0;
    return degrees;
}
