#include "standins/ascent/LaunchAzimuth.h"

#include "host/CRuntime.h"
#include "standins/common/HostAngles.h"

namespace {

// Neither infinite nor NaN: either makes the difference NaN.
bool Finite(double value) { return value - value == 0.0; }

}  // namespace

LaunchAzimuths LaunchAzimuthsFor(double inclinationDegrees, double latitudeDegrees,
                                 double orbitSpeed, double padEastwardSpeed) {
    LaunchAzimuths result = {false, 0.0, 0.0, 0.0, 0.0, 0.0};
    // At a pole every direction is south, and no azimuth means anything.
    const bool offThePoles = latitudeDegrees > -90.0 && latitudeDegrees < 90.0;
    const bool anInclination = inclinationDegrees >= 0.0 && inclinationDegrees <= 180.0;
    const bool speeds = Finite(orbitSpeed) && orbitSpeed > 0.0 && Finite(padEastwardSpeed) &&
                        padEastwardSpeed >= 0.0;
    if (!offThePoles || !anInclination || !speeds) return result;
    result.lowestInclination = latitudeDegrees < 0.0 ? -latitudeDegrees : latitudeDegrees;

    const double cosLatitude = cos(latitudeDegrees * kHostRadiansPerDegree);
    const double cosInclination = cos(inclinationDegrees * kHostRadiansPerDegree);
    const double size = cosInclination < 0.0 ? -cosInclination : cosInclination;
    // Beyond the latitude the sine would exceed 1; at it (due east) it is 1
    // exactly, as the two cosines are then the same number.
    if (size > cosLatitude) return result;
    result.reachable = true;

    // asin by atan2: the module's runtime has no asin.
    const double sinInertial = cosInclination / cosLatitude;
    const double cosInertial = sqrt(1.0 - sinInertial * sinInertial);
    const double inertial = atan2(sinInertial, cosInertial) * kHostDegreesPerRadian;
    const double launch =
        atan2(orbitSpeed * sinInertial - padEastwardSpeed, orbitSpeed * cosInertial) *
        kHostDegreesPerRadian;
    result.inertialNorthward = FoldDegrees(inertial);
    result.inertialSouthward = FoldDegrees(180.0 - inertial);
    result.northward = FoldDegrees(launch);
    result.southward = FoldDegrees(180.0 - launch);
    return result;
}
