#pragma once

#include "host/Gdi.h"

class VantrelMFD;

// The mode line and the six readouts.  Leaves the text colour white.
void DrawReadouts(HDC hDC, const VantrelMFD& mfd);

// Degrees folded into 0 .. 359.99 for the bearing lines: negative values
// gain a turn, and anything above 359.99 shows as 0; zero carries no sign.
double FoldBearingDegrees(double degrees);
