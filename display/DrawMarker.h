#pragma once

#include "display/DisplayView.h"
#include "host/Gdi.h"

// The T-shaped mark of where the vessel points and where its head faces,
// drawn only while the pitch is above 60 degrees.  Leaves penMarker selected.
void DrawMarker(HDC hDC, const DisplayView& view);
