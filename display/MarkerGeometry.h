// Where the attitude marker goes on a display.
#pragma once

#include "display/DisplayMode.h"
#include "display/Pixel.h"
#include "host/Platform.h"

// The heading that places the mark and the head bearing that turns it,
// radians.
struct MarkerAngles {
    double heading;
    double headBearing;
};

// The angles as the display mode turns them: head-up keeps the stem upright
// and turns the anchor by the head bearing; heading-up keeps the anchor
// above the centre and turns the stem by the heading.
MarkerAngles MarkerAnglesFor(DisplayMode mode, double heading, double headBearing);

// The mark is drawn only while the pitch is above 60 degrees.
bool MarkerShown(double pitch);

// The anchor, where the vessel points, and the ends of the three 15-pixel
// strokes drawn from it: the two halves of the bar across the head
// direction, then the stem toward it.
struct MarkerStrokes {
    ScreenPoint anchor;
    ScreenPoint ends[3];
};

MarkerStrokes MarkerStrokesFor(DWORD width, DWORD height, double pitch, const MarkerAngles& angles);
