// What a host reports about the focus vessel and its planet: the one state
// every host answers from.
#pragma once

#include "host/Orbiter.h"

struct FocusState {
    double pitch = 0.0;                                 // radians, nose up
    double heading = 0.0;                               // oapiGetHeading for the focus object
    double focusHeading = 0.0;                          // oapiGetFocusHeading
    double altitude = 0.0;                              // metres
    VECTOR3 airspeed = {{0.0, 0.0, 0.0}};               // metres per second, y the vertical speed
    MATRIX3 rotation = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};   // vessel axes to the global frame
    MATRIX3 obliquity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};  // planet's equatorial frame to global
    double longitude = 0.0;
    double latitude = 0.0;
    double radius = 6.371e6;
    double planetRotation = 0.0;
    // A host that reports failure and leaves every output as it was.
    bool writeNothing = false;
    // A host with no focus vessel interface, or whose vessel names no
    // surface reference: the queries answer null.
    bool noFocusInterface = false;
    bool noSurfaceRef = false;
};
