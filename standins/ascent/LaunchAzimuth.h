// The bearing to launch on for an orbit of a given inclination from a pad,
// as a pilot types it into Vantrel and sets it on an ascent autopilot.
//
// The inertial azimuth b_i is the direction of the orbit's track over the
// pad as seen from space: sin b_i = cos(inclination) / cos(latitude).  The
// pad itself moves east with the Earth's turn, so the vessel flies the
// difference: the launch azimuth b = atan2(v sin b_i - v_pad, v cos b_i),
// v being the orbit's speed and v_pad the pad's eastward speed.  Each orbit
// passes over the pad twice, going north and going south: the southward
// azimuths are 180 less the northward ones.
//
// A direct launch cannot reach an orbit inclined less than the pad's
// latitude: due east (90) gives the lowest, the latitude itself (and 180
// less the latitude is the highest, due west).
//
// Plain values in and out, degrees and metres a second; C runtime only.
#pragma once

struct LaunchAzimuths {
    // False when no direct launch from the pad reaches the inclination, or
    // an input is out of its range; the azimuths are then 0, never NaN.
    bool reachable;
    // Due east's inclination, the lowest a direct launch reaches: the pad's
    // latitude north or south, degrees (0 when an input is out of range).
    double lowestInclination;
    // Bearings from north toward east, 0 up to 360, degrees.
    double northward;          // the launch azimuth going north (north-east for 0..90)
    double southward;          // going south (south-east for 0..90)
    double inertialNorthward;  // the same before the Earth's turn is taken off
    double inertialSouthward;
};

// inclinationDegrees: 0 up to 180; latitudeDegrees: the pad's, -90 up to 90
// exclusive; orbitSpeed: more than 0; padEastwardSpeed: 0 or more.
LaunchAzimuths LaunchAzimuthsFor(double inclinationDegrees, double latitudeDegrees,
                                 double orbitSpeed, double padEastwardSpeed);
