// The C library calls that the drawing steps cannot do without, made with
// the arguments the steps pass in the benchmark scene.  Their cost is the
// floor that the module's own cost is measured against.
#pragma once

#include "display/DisplayView.h"

// One head bearing: the planet's turn and the latitude, each a sine and a
// cosine, and the arc tangent of east over north.
struct BearingCalls {
    double turn;
    double latitude;
    double east;
    double north;
};

// The rose: a sine and a cosine for each turned letter (none in north-up)
// and for the target line.  Its square root is of a constant, which the
// compiler folds, so it is not a call.
struct RoseCalls {
    bool turnedLetters;
    double letters[4];
    double target;
};

// The marker: a sine and a cosine of the heading, of the head bearing and
// of the stem's direction.
struct MarkerCalls {
    double heading;
    double headBearing;
    double stem;
};

// The panel: the mode line's bounded copy and concatenation, six formatted
// prints and the length of each of the seven lines.
struct PanelCalls {
    const char* modeName;
    double target;
    double pitch;
    double head;
    double foot;
    double altitude;
    char altitudePrefix;
    double speed;
    char speedPrefix;
};

struct RedrawCalls {
    BearingCalls bearing;
    RoseCalls rose;
    MarkerCalls marker;
    PanelCalls panel;
};

// The arguments as the steps compute them for this view on the null host,
// through the same functions the steps use.
RedrawCalls RedrawCallsFor(const DisplayView& view);

// Each makes its calls once with every argument moved by `jitter`, small
// enough to keep each call on the same path through the library, so that
// no call can be hoisted out of the benchmark's loop.
void CallForBearing(const BearingCalls& calls, double jitter);
void CallForRose(const RoseCalls& calls, double jitter);
void CallForMarker(const MarkerCalls& calls, double jitter);
void CallForPanel(const PanelCalls& calls, double jitter);
