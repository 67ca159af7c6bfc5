#include "nav/HeadBearing.h"

#include "host/CRuntime.h"
#include "nav/Matrix3.h"

namespace {

// Each component is the full row product, zero entries included, summed
// left to right: a zero product can still flip the sign of a zero.
VECTOR3 Apply(const MATRIX3& m, const VECTOR3& v) {
    VECTOR3 r;
    r.x = (m.m11 * v.x + m.m12 * v.y) + m.m13 * v.z;
    r.y = (m.m21 * v.x + m.m22 * v.y) + m.m23 * v.z;
    r.z = (m.m31 * v.x + m.m32 * v.y) + m.m33 * v.z;
    return r;
}

}  // namespace

double HeadBearingFrom(const HeadingInputs& in) {
    const VECTOR3 unitY = {{0.0, 1.0, 0.0}};
    const VECTOR3 head = Apply(in.rotation, unitY);

    // The inverse, not the transpose: the two differ when the host's
    // obliquity matrix is not orthonormal.
    const VECTOR3 equatorial = Apply(InvertMatrix3(in.obliquity), head);

    const double turn = in.planetRotation + in.longitude;
    const double c = cos(turn);
    const double s = sin(turn);
    const double x = (c * equatorial.x + 0.0 * equatorial.y) + s * equatorial.z;
    const double y = (0.0 * equatorial.x + 1.0 * equatorial.y) + 0.0 * equatorial.z;
    const double z = (-s * equatorial.x + 0.0 * equatorial.y) + c * equatorial.z;

    // Horizon frame at the vessel's latitude; the vertical row is not needed.
    const double sinLat = sin(in.latitude);
    const double cosLat = cos(in.latitude);
    const double north = (-sinLat * x + cosLat * y) + 0.0 * z;
    const double east = (0.0 * x + 0.0 * y) + 1.0 * z;

    return atan2(east, north);
}

double ComputeHeadBearing() {
    VESSEL* vessel = oapiGetFocusInterface();
    if (vessel == nullptr) return 0.0;
    const OBJHANDLE planet = vessel->GetSurfaceRef();
    if (planet == nullptr) return 0.0;

    HeadingInputs in = {};
    oapiGetPlanetObliquityMatrix(planet, &in.obliquity);
    double radius = 0.0;
    vessel->GetEquPos(in.longitude, in.latitude, radius);
    vessel->GetRotationMatrix(in.rotation);
    in.planetRotation = oapiGetPlanetCurrentRotation(planet);
    return HeadBearingFrom(in);
}
