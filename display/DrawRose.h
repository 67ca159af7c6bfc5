#pragma once

#include "display/DisplayView.h"
#include "host/Gdi.h"

// The pitch rings with their labels, the cardinal letters and the dashed
// target line.  Leaves penTarget selected.
void DrawRose(HDC hDC, const DisplayView& view);
