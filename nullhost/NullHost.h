// The native null host: defines every host and GDI operation the module
// declares, records nothing and answers every query from one fixed state
// of a vessel climbing away from its pad.  Benchmarks run the module
// against it, so the time measured is the module's own.
#pragma once

#include "host/Orbiter.h"

namespace nullhost {

// What every query reports, the same on every call.
struct FocusState {
    double pitch;         // oapiGetPitch, radians
    double heading;       // oapiGetHeading, radians
    double focusHeading;  // oapiGetFocusHeading, radians
    double altitude;      // metres
    VECTOR3 airspeed;     // metres per second, y the vertical speed
    MATRIX3 rotation;     // vessel axes to the global frame
    MATRIX3 obliquity;    // planet's equatorial frame to the global frame
    double longitude;     // radians
    double latitude;      // radians
    double radius;        // metres
    double planetRotation;
};

const FocusState& Focus();

VESSEL* FocusVessel();

// A device context that every drawing call accepts and ignores.
HDC DeviceContext();

}  // namespace nullhost
