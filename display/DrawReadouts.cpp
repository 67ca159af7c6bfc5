#include "display/DrawReadouts.h"

#include "display/Constants.h"
#include "display/DisplayMode.h"
#include "display/FormatWithPrefix.h"
#include "display/ReadoutDegrees.h"
#include "display/ReadoutLabels.h"
#include "display/TextLine.h"
#include "host/CRuntime.h"
#include "nav/HeadBearing.h"

namespace {

constexpr int kLineX = 5;
constexpr int kModeLineY = 16;

// The lower lines stand this far above the bottom edge.  Computed from the
// unsigned height, so a short display puts them above the top edge.
int RowAboveBottom(DWORD height, DWORD distance) { return static_cast<int>(height - distance); }

void CopyModeLine(char (&buffer)[kLineBufferSize], DisplayMode mode) {
    strncpy(buffer, kModeLinePrefix, kLineBufferSize - 1);
    buffer[kLineBufferSize - 1] = '\0';
    strncat(buffer, DisplayModeName(mode), kLineBufferSize - 1 - strlen(buffer));
}

}  // namespace

// Each line is drawn as soon as it is formatted, before the next query.
void DrawReadouts(HDC hDC, const DisplayView& view) {
    char buffer[kLineBufferSize];
    const DWORD h = view.height;

    SetTextColor(hDC, kColourYellow);
    CopyModeLine(buffer, view.mode);
    DrawLine(hDC, kLineX, kModeLineY, buffer);

    const OBJHANDLE focus = oapiGetFocusObject();
    double pitch = 0.0;
    oapiGetPitch(focus, &pitch);

    // The target is shown as stored, not folded.
    FormatLine(buffer, VANTREL_TARGET_LABEL "%.2lf", RadiansToDegrees(view.targetBearing));
    DrawLine(hDC, kLineX, RowAboveBottom(h, 96), buffer);

    SetTextColor(hDC, kColourWhite);
    FormatLine(buffer, VANTREL_PITCH_LABEL "%.2lf", PitchDegrees(pitch));
    DrawLine(hDC, kLineX, RowAboveBottom(h, 80), buffer);

    const HeadAndFoot bearings = HeadAndFootDegrees(ComputeHeadBearing());
    double altitude = 0.0;
    oapiGetAltitude(focus, &altitude);
    FormatLine(buffer, VANTREL_HEAD_LABEL "%.2lf", bearings.head);
    DrawLine(hDC, kLineX, RowAboveBottom(h, 64), buffer);

    VECTOR3 airspeed = {};
    oapiGetAirspeedVector(focus, &airspeed);
    FormatLine(buffer, VANTREL_FOOT_LABEL "%.2lf", bearings.foot);
    DrawLine(hDC, kLineX, RowAboveBottom(h, 48), buffer);

    FormatWithPrefix(altitude, buffer, VANTREL_ALTITUDE_LABEL "%.2lf%cm");
    DrawLine(hDC, kLineX, RowAboveBottom(h, 32), buffer);

    // The host gives the air-speed vector in a frame whose y is the local
    // vertical, so its y is the vertical speed.
    FormatWithPrefix(airspeed.y, buffer, VANTREL_SPEED_LABEL "%.2lf%cm/s");
    DrawLine(hDC, kLineX, RowAboveBottom(h, 16), buffer);
}
