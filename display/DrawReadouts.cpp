#include "display/DrawReadouts.h"

#include "display/Constants.h"
#include "display/FormatWithPrefix.h"
#include "display/TextLine.h"
#include "display/VantrelMFD.h"
#include "host/CRuntime.h"
#include "nav/HeadBearing.h"

namespace {

constexpr int kLineX = 5;
constexpr int kModeLineY = 16;

// The lower lines stand this far above the bottom edge.  Computed from the
// unsigned height, so a short display puts them above the top edge.
int RowAboveBottom(DWORD height, DWORD distance) { return static_cast<int>(height - distance); }

}  // namespace

double FoldBearingDegrees(double degrees) {
    if (degrees < 0.0) degrees += 360.0;
    if (degrees > 359.99) degrees = 0.0;
    // A head axis due north can come out as -0, which would print "-0.00".
    if (degrees == 0.0) degrees = 0.0;
    return degrees;
}

void DrawReadouts(HDC hDC, const VantrelMFD& mfd) {
    char buffer[kLineBufferSize];
    const DWORD h = mfd.Height();

    SetTextColor(hDC, kColourYellow);
    strncpy(buffer, "Mode: ", kLineBufferSize - 1);
    buffer[kLineBufferSize - 1] = '\0';
    strncat(buffer, DisplayModeName(mfd.displayMode), kLineBufferSize - 1 - strlen(buffer));
    DrawLine(hDC, kLineX, kModeLineY, buffer);

    const OBJHANDLE focus = oapiGetFocusObject();
    double pitch = 0.0;
    oapiGetPitch(focus, &pitch);
    pitch *= kDegreesPerRadian;

    // The target is shown as stored, not folded.
    FormatLine(buffer, "Target:   %.2lf", RadiansToDegrees(mfd.targetBearing));
    DrawLine(hDC, kLineX, RowAboveBottom(h, 96), buffer);

    SetTextColor(hDC, kColourWhite);
    FormatLine(buffer, "Pitch:    %.2lf", pitch);
    DrawLine(hDC, kLineX, RowAboveBottom(h, 80), buffer);

    const double head = FoldBearingDegrees(RadiansToDegrees(ComputeHeadBearing()));
    double altitude = 0.0;
    oapiGetAltitude(focus, &altitude);
    FormatLine(buffer, "Head-Brg: %.2lf", head);
    DrawLine(hDC, kLineX, RowAboveBottom(h, 64), buffer);

    const double foot = FoldBearingDegrees(head - 180.0);
    VECTOR3 airspeed = {};
    oapiGetAirspeedVector(focus, &airspeed);
    FormatLine(buffer, "Foot-Brg: %.2lf", foot);
    DrawLine(hDC, kLineX, RowAboveBottom(h, 48), buffer);

    FormatWithPrefix(altitude, buffer, "Altitude: %.2lf%cm");
    DrawLine(hDC, kLineX, RowAboveBottom(h, 32), buffer);

    // The host gives the air-speed vector in a frame whose y is the local
    // vertical, so its y is the vertical speed.
    FormatWithPrefix(airspeed.y, buffer, "V. Speed: %.2lf%cm/s");
    DrawLine(hDC, kLineX, RowAboveBottom(h, 16), buffer);
}
