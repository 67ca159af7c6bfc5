#pragma once

#include "display/DisplayView.h"
#include "host/Gdi.h"

// The mode line and the six readouts.  Leaves the text colour white.
void DrawReadouts(HDC hDC, const DisplayView& view);
