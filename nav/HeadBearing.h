// The compass bearing of the focus vessel's head axis (its local +Y).
#pragma once

#include "host/Orbiter.h"

// Where the vessel and its planet stand, as the host reports them.
struct HeadingInputs {
    MATRIX3 rotation;   // vessel axes to the global frame
    MATRIX3 obliquity;  // planet's equatorial frame to the global frame
    double longitude;
    double latitude;
    double planetRotation;
};

// Radians from north toward east, -pi..pi, as atan2 gives it.
double HeadBearingFrom(const HeadingInputs& in);

// Asks the host afresh for the focus vessel's state; nothing is cached.
// Without a focus vessel or a planet under it there is no horizon to lay
// the head axis into: the answer is then 0 (north), and the planet is not
// asked about.
double ComputeHeadBearing();
