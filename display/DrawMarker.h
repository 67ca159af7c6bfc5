#pragma once

#include "host/Gdi.h"

class VantrelMFD;

// The T-shaped mark of where the vessel points and where its head faces,
// drawn only while the pitch is above 60 degrees.  Leaves penMarker selected.
void DrawMarker(HDC hDC, const VantrelMFD& mfd);
