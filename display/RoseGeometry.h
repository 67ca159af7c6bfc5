// Where the parts of the compass rose go on a display.
#pragma once

#include "display/DisplayMode.h"
#include "display/Pixel.h"
#include "host/Platform.h"

// A text of the rose with its reference point.
struct RoseText {
    ScreenPoint at;
    const char* text;
    int length;
};

// The part that never turns: three rings for 60, 70 and 80 degrees of
// pitch, outer first, and their labels, each standing off the point where
// its ring crosses the diagonal up and to the right.
struct RoseFrame {
    ScreenPoint centre;
    double radius;  // of the outer ring, before truncation
    int rings[3];
    RoseText labels[3];
};

// The rings follow the smaller side of the display.
RoseFrame RoseFrameFor(DWORD width, DWORD height);

// The part that turns with the plot: the cardinal letters in the order they
// are drawn, and the end of the target line, which starts at the centre.
struct RoseDial {
    RoseText letters[4];
    ScreenPoint targetEnd;
};

// North-up has letters of its own, at fixed places; the other modes stand
// N, E, S and W just outside the outer ring at their turned bearings.
RoseDial RoseDialFor(const RoseFrame& frame, DisplayMode mode, double plotTurn,
                     double targetBearing);
