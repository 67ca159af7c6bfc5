// How far the plot is turned for its display mode.
#pragma once

#include "display/DisplayMode.h"

// The bearing that the mode brings to the top, negated: head-up turns by
// the head bearing, heading-up by the heading, north-up not at all.  Every
// bearing on the plot is drawn at its own value plus this turn.
double PlotTurn(DisplayMode mode, double focusHeading, double headBearing);
