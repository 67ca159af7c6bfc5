// What a display hands its drawing steps: its size, how its plot is turned,
// the target it holds and the pens it owns.
#pragma once

#include "display/DisplayMode.h"
#include "host/Gdi.h"

struct DisplayView {
    DWORD width;
    DWORD height;
    DisplayMode mode;
    double targetBearing;  // radians, as stored
    HPEN penRose;
    HPEN penMarker;
    HPEN penTarget;
};
