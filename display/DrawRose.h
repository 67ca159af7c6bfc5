#pragma once

#include "host/Gdi.h"

class VantrelMFD;

// The pitch rings with their labels, the cardinal letters and the dashed
// target line.  Leaves penTarget selected.
void DrawRose(HDC hDC, const VantrelMFD& mfd);
