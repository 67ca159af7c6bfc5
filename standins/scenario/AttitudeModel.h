// A vessel's attitude over a planet's surface, turned into the rotation
// matrix the host reports for it.
//
// The display takes the vessel's head axis from that matrix and lays it into
// the horizon at the vessel's longitude and latitude; the scenario player
// states the attitude as heading, pitch and bank instead.  The model builds
// the matrix from those three angles so that the heading and pitch the host
// reports and the head bearing the display derives all describe one vessel.
//
// Plain C runtime only: it also runs inside the Windows stand-in host.
#pragma once

#include "host/Orbiter.h"
#include "standins/common/HostAngles.h"

// Where the vessel stands: the planet's orientation and the vessel's place
// on it.  All angles in radians.
struct SurfacePlace {
    MATRIX3 obliquity;      // planet's equatorial frame to the global frame; a rotation
    double planetRotation;  // the planet's current turn about its axis
    double longitude;
    double latitude;
};

// How the vessel lies in its horizon, radians.  Heading runs from north
// toward east; pitch is the nose's elevation above the horizon; a positive
// bank rolls to the right (the right wing goes down and the head axis leans
// toward the right).
struct Attitude {
    double heading;
    double pitch;
    double bank;
};

// The local horizon at a place, as unit vectors of the global frame.
struct HorizonFrame {
    VECTOR3 up;
    VECTOR3 north;
    VECTOR3 east;
};

HorizonFrame HorizonFrameAt(const SurfacePlace& place);

// Vessel axes to the global frame: the columns are the vessel's +X (right),
// +Y (head) and +Z (nose) in global coordinates.  At bank 0 the head axis
// lies in the vertical plane through the nose, on the upper side, so a
// vessel standing on its tail at heading h has its head toward h + 180
// degrees.  The matrix is orthonormal when the obliquity matrix is.
MATRIX3 RotationMatrixFor(const SurfacePlace& place, const Attitude& attitude);

// The bearing of the head axis laid into the horizon, radians -pi..pi from
// north toward east.  It depends on the attitude alone.  When the head axis
// stands vertical (pitch 0, bank 0) there is no such bearing, and the value
// is only the sign pattern of two zeros.
double HeadDirection(const Attitude& attitude);
