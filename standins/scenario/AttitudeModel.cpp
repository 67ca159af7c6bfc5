#include "standins/scenario/AttitudeModel.h"

#include "host/CRuntime.h"

namespace {

// A direction given by its up, north and east parts.
struct Local {
    double up, north, east;
};

VECTOR3 Apply(const MATRIX3& m, const VECTOR3& v) {
    VECTOR3 r;
    r.x = (m.m11 * v.x + m.m12 * v.y) + m.m13 * v.z;
    r.y = (m.m21 * v.x + m.m22 * v.y) + m.m23 * v.z;
    r.z = (m.m31 * v.x + m.m32 * v.y) + m.m33 * v.z;
    return r;
}

VECTOR3 ToGlobal(const HorizonFrame& frame, const Local& v) {
    VECTOR3 r;
    r.x = (v.up * frame.up.x + v.north * frame.north.x) + v.east * frame.east.x;
    r.y = (v.up * frame.up.y + v.north * frame.north.y) + v.east * frame.east.y;
    r.z = (v.up * frame.up.z + v.north * frame.north.z) + v.east * frame.east.z;
    return r;
}

// The vessel's axes in its horizon.  Before the bank, the head axis stands
// above the nose in its vertical plane and the right axis is horizontal, a
// quarter turn clockwise from the heading; the bank turns both about the
// nose.
struct LocalAxes {
    Local right, head, nose;
};

LocalAxes AxesOf(const Attitude& a) {
    const double sinH = sin(a.heading), cosH = cos(a.heading);
    const double sinP = sin(a.pitch), cosP = cos(a.pitch);
    const double sinB = sin(a.bank), cosB = cos(a.bank);

    const Local nose = {sinP, cosP * cosH, cosP * sinH};
    const Local head = {cosP, -sinP * cosH, -sinP * sinH};
    const Local right = {0.0, -sinH, cosH};

    LocalAxes axes;
    axes.nose = nose;
    axes.head = {cosB * head.up + sinB * right.up, cosB * head.north + sinB * right.north,
                 cosB * head.east + sinB * right.east};
    axes.right = {cosB * right.up - sinB * head.up, cosB * right.north - sinB * head.north,
                  cosB * right.east - sinB * head.east};
    return axes;
}

}  // namespace

// The display lays a global vector into the horizon by undoing the
// obliquity, turning by rotation + longitude about the planet's axis and
// then tilting by the latitude.  Here the horizon's own axes take that road
// backwards: tilted first, turned back, then carried out by the obliquity.
HorizonFrame HorizonFrameAt(const SurfacePlace& place) {
    const double turn = place.planetRotation + place.longitude;
    const double c = cos(turn), s = sin(turn);
    const double sinLat = sin(place.latitude), cosLat = cos(place.latitude);

    const VECTOR3 up = {{c * cosLat, sinLat, s * cosLat}};
    const VECTOR3 north = {{-c * sinLat, cosLat, -s * sinLat}};
    const VECTOR3 east = {{-s, 0.0, c}};

    HorizonFrame frame;
    frame.up = Apply(place.obliquity, up);
    frame.north = Apply(place.obliquity, north);
    frame.east = Apply(place.obliquity, east);
    return frame;
}

MATRIX3 RotationMatrixFor(const SurfacePlace& place, const Attitude& attitude) {
    const HorizonFrame frame = HorizonFrameAt(place);
    const LocalAxes axes = AxesOf(attitude);
    const VECTOR3 right = ToGlobal(frame, axes.right);
    const VECTOR3 head = ToGlobal(frame, axes.head);
    const VECTOR3 nose = ToGlobal(frame, axes.nose);

    MATRIX3 m;
    m.m11 = right.x, m.m12 = head.x, m.m13 = nose.x;
    m.m21 = right.y, m.m22 = head.y, m.m23 = nose.y;
    m.m31 = right.z, m.m32 = head.z, m.m33 = nose.z;
    return m;
}

double HeadDirection(const Attitude& attitude) {
    const Local head = AxesOf(attitude).head;
    return atan2(head.east, head.north);
}
